#pragma once
// Page "星蕴": the 星蕴 grid of the party section (two columns per character: the hidden
// numbers, then what they show), with the switch and element drop-downs over cells.

#include <QComboBox>
#include <QTableWidget>
#include <QWidget>

#include "common/text/display_text.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"

namespace tw {

class StarPage : public QWidget {
    Q_OBJECT
  public:
    StarPage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void applyTexts(DisplayScript script);
    void showSave();

    QTableWidget* grid;        // 古剑壹高级表格4
    QComboBox* switchEditor;   // 古剑壹星蕴组合框1 (row 13)
    QComboBox* elementEditor;  // 古剑壹星蕴组合框2 (rows 14 and below)

  Q_SIGNALS:
    void edited();

  private:
    void cellClicked(int tableRow, int column);
    void hideEditors();

    OpenSave& m_save;
    const InstalledSections& m_sections;
    DisplayScript m_script = DisplayScript::Simplified;
    bool m_filling = false;
    int m_editorCharacter = -1;
    int m_editorRow = -1;
};

}  // namespace tw
