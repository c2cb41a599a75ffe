#pragma once
// Page "属性": the attribute grid of the party section, one column per character, with the
// drop-down editors of rows 45 ("是否在队") and 105 ("爱美之心").

#include <QComboBox>
#include <QTableWidget>
#include <QWidget>

#include "common/text/display_text.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"

namespace tw {

class AttributePage : public QWidget {
    Q_OBJECT
  public:
    AttributePage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void applyTexts(DisplayScript script);
    void showSave();

    QTableWidget* grid;       // 古剑壹高级表格1
    QComboBox* beautyEditor;  // 古剑壹属性组合框1: "关", "开", "全关", "全开" (row 105)
    QComboBox* partyEditor;  // 古剑壹属性组合框2: "离队", "在队" (row 45)

  Q_SIGNALS:
    void edited();

  private:
    void cellClicked(int tableRow, int column);
    void openEditor(QComboBox* editor, int tableRow, int column);
    void hideEditors();
    void editorChosen(QComboBox* editor, int choice);

    OpenSave& m_save;
    const InstalledSections& m_sections;
    bool m_filling = false;
    int m_editorColumn = -1;
};

}  // namespace tw
