#pragma once
// Page "物品烹饪": the item grid with its category command and search, bound to the inventory
// section, and the cooking check list with its commands, bound to the cooking flag list.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <array>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/flag_check_list.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class InventoryPage : public SaveEditorPage {
    Q_OBJECT
  public:
    InventoryPage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void refresh() override;
    // "统一制作数量".
    void showOptions(const SaveEditorSettings& settings) override;
    void collectOptions(SaveEditorSettings& settings) const override;

    QTableWidget* grid;                            // 古剑壹高级表格3
    QComboBox* category;                           // 古剑壹物品组合框13
    QLineEdit* countBox;                           // 古剑壹搜索编辑框3
    QPushButton* setAllButton;                     // 古剑壹搜索超级按钮3
    QLineEdit* searchBox;                          // 古剑壹搜索编辑框1
    QPushButton* searchButton;                     // 古剑壹搜索超级按钮1
    FlagCheckList* cooking;                        // 古剑壹烹饪选择列表框1
    std::array<QPushButton*, 6> cookingButtons{};  // 古剑壹烹饪超级按钮1 … 6
    QCheckBox* uniformCount;                       // 古剑壹烹饪选择框1
    QLineEdit* madeCount;                          // 古剑壹烹饪编辑框1

  protected:
    // The search box's hint and the set-all button, whose caption shows the count.
    void applyOwnTexts() override;

  private:
    void showQuantities();

    OpenSave& m_save;
    const InstalledSections& m_sections;
    bool m_filling = false;
};

}  // namespace tw
