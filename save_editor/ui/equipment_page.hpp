#pragma once
// The equipment part of page "装备灵兽": the equipment grid of the party section and the six item
// lists of the equipment categories, opened over a slot's cell to replace its item.

#include <QComboBox>
#include <QTableWidget>
#include <array>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class EquipmentPage : public SaveEditorPage {
    Q_OBJECT
  public:
    EquipmentPage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void refresh() override;

    QTableWidget* grid;  // 古剑壹高级表格5
    // 古剑壹物品组合框6 … 11: the bag's items of "武器", "头部", "身体", "足部", "佩戴", "外装".
    std::array<QComboBox*, 6> itemLists{};

  Q_SIGNALS:
    // A message for Notice (UTF-8): shown when "弹出提示窗口" is ticked.
    void notice(const QString& utf8);
    // A refusal for a message box (UTF-8), shown whatever the settings.
    void refused(const QString& utf8);

  private:
    void cellClicked(int tableRow, int column);
    void hideLists();

    OpenSave& m_save;
    const InstalledSections& m_sections;
    int m_character = -1;
    int m_row = -1;
};

}  // namespace tw
