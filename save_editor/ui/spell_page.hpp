#pragma once
// Page "法术": the spell grid of the party section (two columns per character: the hidden
// spell ids, then their names), the spell drop-down over a cell, adding spells from the list of
// all spells, the spell search and clearing a character's spells.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <set>
#include <string>

#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class SpellPage : public SaveEditorPage {
    Q_OBJECT
  public:
    SpellPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
              const Game1Catalogs& catalogs);

    void refresh() override;

    QTableWidget* grid;         // 古剑壹高级表格2
    QComboBox* spellEditor;     // 古剑壹法术组合框1
    QComboBox* character;       // 古剑壹法术组合框2
    QListWidget* allSpells;     // 古剑壹超级列表框1
    QLineEdit* searchBox;       // 古剑壹搜索编辑框2
    QPushButton* searchButton;  // 古剑壹搜索超级按钮1000
    QPushButton* clearButton;   // 古剑壹搜索超级按钮4

  protected:
    // The row labels, the search box's hint and the two spell lists of the catalog.
    void applyOwnTexts() override;

  private:
    void cellClicked(int tableRow, int column);
    // The name shown for a spell id; an id the catalog does not name shows itself too
    // ("未知=1115"), so that unknown spells can be told apart.
    QString spellCellText(std::int32_t id) const;

    OpenSave& m_save;
    const InstalledSections& m_sections;
    const Game1Catalogs& m_catalogs;
    // Field 1 of every spell row: the ids the catalog names.
    std::set<std::string, std::less<>> m_namedSpellIds;
    int m_editorCharacter = -1;
    int m_editorRow = -1;
};

}  // namespace tw
