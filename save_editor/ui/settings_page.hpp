#pragma once
// Page "设置": which sections are read, list and grid options, the global boxes, the display
// script and the item lists of six categories.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class SettingsPage : public SaveEditorPage {
    Q_OBJECT
  public:
    SettingsPage(QWidget* parent, const InstalledSections& sections);

    // The item lists of six categories, from the bag the last read found.
    void refresh() override;
    // The settings in the boxes, and the boxes into the settings (the script too).
    void showOptions(const SaveEditorSettings& settings) override;
    void collectOptions(SaveEditorSettings& settings) const override;

    // 古剑壹读取设置选择框1 … 14: boxes 1-12 the section settings, 13 "文件大小修改后刷新",
    // 14 "表格列突出显示".
    std::array<QCheckBox*, 14> readBoxes{};
    QPushButton* readAllButton;  // 古剑壹设置超级按钮1
    // 古剑壹地图物品选择框1, 古剑壹书信选择框1, 古剑壹烹饪选择框2, 古剑壹侠义选择框1,
    // 古剑壹手册选择框1, 古剑壹成就选择框1.
    std::array<QCheckBox*, 6> numberBoxes{};
    // 古剑壹全局设置选择框1 … 3.
    std::array<QCheckBox*, 3> globalBoxes{};
    QRadioButton* simplifiedButton;   // 古剑壹内码单选框1
    QRadioButton* traditionalButton;  // 古剑壹内码单选框2
    // 古剑壹物品组合框1 … 5 and 12: items of "攻击", "恢复", "辅助", "材料", "家园", "剧情".
    std::array<QComboBox*, 6> itemLists{};

  Q_SIGNALS:
    // A section box (1-12) was clicked. Any other box kept in the settings file reports
    // optionClicked; a global box also commandDone.
    void sectionClicked(int setting, bool on);
    // The read-all button was clicked: it turns every section on, or every one off.
    void readAllClicked(bool turnOn);
    // A script button was clicked (also when it was already selected).
    void scriptClicked(bool traditional);

  protected:
    void applyOwnTexts() override;

  private:
    const InstalledSections& m_sections;
    // The next press of the read-all button turns every section on.
    bool m_readAllTurnsOn = true;
};

}  // namespace tw
