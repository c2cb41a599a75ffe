#pragma once
// Page "星蕴": the 星蕴 grid of the party section (two columns per character: the hidden
// numbers, then what they show), with the switch and element drop-downs over cells.

#include <QComboBox>
#include <QTableWidget>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class StarPage : public SaveEditorPage {
    Q_OBJECT
  public:
    StarPage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void refresh() override;

    QTableWidget* grid;        // 古剑壹高级表格4
    QComboBox* switchEditor;   // 古剑壹星蕴组合框1 (row 13)
    QComboBox* elementEditor;  // 古剑壹星蕴组合框2 (rows 14 and below)

  protected:
    // The row labels.
    void applyOwnTexts() override;

  private:
    void cellClicked(int tableRow, int column);
    void hideEditors();

    OpenSave& m_save;
    const InstalledSections& m_sections;
    bool m_filling = false;
    int m_editorCharacter = -1;
    int m_editorRow = -1;
};

}  // namespace tw
