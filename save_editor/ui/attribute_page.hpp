#pragma once
// Page "属性": the attribute grid of the party section, one column per character, with the
// drop-down editors of rows 45 ("是否在队") and 105 ("爱美之心").

#include <QComboBox>
#include <QTableWidget>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class AttributePage : public SaveEditorPage {
    Q_OBJECT
  public:
    AttributePage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void refresh() override;

    QTableWidget* grid;       // 古剑壹高级表格1
    QComboBox* beautyEditor;  // 古剑壹属性组合框1: "关", "开", "全关", "全开" (row 105)
    QComboBox* partyEditor;  // 古剑壹属性组合框2: "离队", "在队" (row 45)

  protected:
    // The row labels.
    void applyOwnTexts() override;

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
