#pragma once
// Pages "攻略" and "说明": a text box whose text, as it was when the window was created, is
// shown again through DisplayText at every script switch, so that switching back and forth
// always starts from the text as created.

#include <QPlainTextEdit>
#include <string>

#include "memory_editor/ui/memory_editor_page.hpp"

namespace tw::memory_pages {

class TextPage : public MemoryEditorPage {
    Q_OBJECT
  public:
    // The box gets the control name and the text (UTF-8) it holds at creation.
    TextPage(QWidget* parent, MemoryPageContext& context, const char* boxName,
             std::string createdUtf8);

    QPlainTextEdit* box;

  protected:
    void applyOwnTexts() override;

  private:
    std::string m_createdUtf8;
};

// The program's help and release notes ("古剑贰说明编辑框1").
std::string MemoryEditorHelpText();

}  // namespace tw::memory_pages
