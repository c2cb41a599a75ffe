#pragma once
// A check list bound to one of the seven flag-list sections: ticking or unticking an item
// ticks it in the section and marks the save edited.

#include <QListWidget>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/flag_list_members.hpp"
#include "save_editor/core/sections/install_sections.hpp"

namespace tw {

class FlagListSection;

class FlagCheckList : public QListWidget {
    Q_OBJECT
  public:
    FlagCheckList(QWidget* parent, const char* name, OpenSave& save,
                  const InstalledSections& sections, FlagListId list);

    FlagListSection& section() const;
    // Shows the section's items and their ticks.
    void showSave();
    // The entry of the selected item, −1 for none.
    int selectedEntry() const;
    // Selects the first item of an entry.
    void selectEntry(int entry);

  Q_SIGNALS:
    void edited();

  private:
    OpenSave& m_save;
    const InstalledSections& m_sections;
    FlagListId m_list;
    bool m_filling = false;
};

}  // namespace tw
