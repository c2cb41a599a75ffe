#pragma once
// The open-file dialog "古剑壹通用对话框1" of the save editor.

#include <QWidget>

#include "save_editor/ui/save_commands.hpp"

namespace tw {

class QtSaveFileChooser final : public SaveFileChooser {
  public:
    explicit QtSaveFileChooser(QWidget* parent) : m_parent(parent) {}
    std::optional<std::filesystem::path> ChooseFile(const ScreenText& title,
                                                    const ScreenText& filter,
                                                    const std::filesystem::path& folder) override;

  private:
    QWidget* m_parent;
};

// "caption|pattern" as Qt writes a filter: "caption (pattern)".
QString QtFileFilter(const QString& captionAndPattern);

}  // namespace tw
