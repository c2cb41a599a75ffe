#pragma once
// The pets part of page "装备灵兽": the pet grid with its level and kind drop-downs over cells,
// and the lists of owned and not-owned pet kinds, bound to the pets section.

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

// A level, kind or owned-kinds command reports edited and commandDone.
class PetsPanel : public SaveEditorPage {
    Q_OBJECT
  public:
    PetsPanel(QWidget* parent, OpenSave& save, const InstalledSections& sections,
              const Game1Catalogs& catalogs);

    void refresh() override;

    QTableWidget* grid;      // 古剑壹灵兽高级表格1
    QListWidget* notOwned;   // 古剑壹灵兽列表框1
    QListWidget* owned;      // 古剑壹灵兽列表框2
    QComboBox* levelEditor;  // 古剑壹灵兽组合框1
    QComboBox* kindEditor;   // 古剑壹灵兽组合框2

  protected:
    // The kinds of the catalog in the kind drop-down.
    void applyOwnTexts() override;

  private:
    void cellClicked(int row, int column);
    void hideEditors();
    static std::vector<int> SelectedRows(const QListWidget* list);

    OpenSave& m_save;
    const InstalledSections& m_sections;
    const Game1Catalogs& m_catalogs;
    bool m_filling = false;
    int m_editorPet = -1;
};

}  // namespace tw
