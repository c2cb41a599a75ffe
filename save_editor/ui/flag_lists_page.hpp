#pragma once
// A page of flag-list check lists, each with its command buttons ("书信", "博物").

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/flag_check_list.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class FlagListSection;

struct FlagListButton {
    const char* name;
    const char* caption;  // UTF-8
    std::function<void(FlagListSection&, OpenSave&)> command;
};

struct FlagListGroup {
    const char* listName;
    FlagListId list;
    std::vector<FlagListButton> buttons;
};

// A button's command reports edited and commandDone.
class FlagListsPage : public SaveEditorPage {
    Q_OBJECT
  public:
    FlagListsPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                  std::vector<FlagListGroup> groups);

    void refresh() override;

    FlagCheckList* list(std::size_t group) const { return m_lists[group]; }
    // The column of a group, for controls of its own below its buttons.
    QVBoxLayout* column(std::size_t group) const { return m_columns[group]; }
    QPushButton* button(std::size_t group, std::size_t index) const {
        return m_buttons[group][index];
    }

  protected:
    OpenSave& m_save;
    const InstalledSections& m_sections;

  private:
    std::vector<FlagCheckList*> m_lists;
    std::vector<QVBoxLayout*> m_columns;
    std::vector<std::vector<QPushButton*>> m_buttons;
};

}  // namespace tw
