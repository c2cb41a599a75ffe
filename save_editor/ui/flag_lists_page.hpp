#pragma once
// A page of flag-list check lists, each with its command buttons ("书信", "博物").

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/flag_check_list.hpp"

namespace tw {

class FlagListSection;

struct FlagListButton {
    const char* name;
    std::string_view caption;  // UTF-8
    std::function<void(FlagListSection&, OpenSave&)> command;
};

struct FlagListGroup {
    const char* listName;
    FlagListId list;
    std::vector<FlagListButton> buttons;
};

class FlagListsPage : public QWidget {
    Q_OBJECT
  public:
    FlagListsPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                  std::vector<FlagListGroup> groups);

    virtual void applyTexts(DisplayScript script);
    virtual void showSave();

    FlagCheckList* list(std::size_t group) const { return m_lists[group]; }
    // The column of a group, for controls of its own below its buttons.
    QVBoxLayout* column(std::size_t group) const { return m_columns[group]; }
    QPushButton* button(std::size_t group, std::size_t index) const {
        return m_buttons[group][index];
    }

  Q_SIGNALS:
    void edited();
    void commandDone();
    void optionClicked();

  protected:
    OpenSave& m_save;
    const InstalledSections& m_sections;
    DisplayScript m_script = DisplayScript::Simplified;

  private:
    std::vector<FlagListGroup> m_groups;
    std::vector<FlagCheckList*> m_lists;
    std::vector<QVBoxLayout*> m_columns;
    std::vector<std::vector<QPushButton*>> m_buttons;
};

}  // namespace tw
