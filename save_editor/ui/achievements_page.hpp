#pragma once
// Page "成就": the map items of the save (Part of the progress scan), the achievements of
// userdata.SAV with their commands, count and score, and the recorded-positions box.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <string>
#include <vector>

#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

class AchievementsPage : public SaveEditorPage {
    Q_OBJECT
  public:
    AchievementsPage(QWidget* parent, OpenSave& save, const InstalledSections& sections);

    void refresh() override;
    // "统一成就"; the kept recorded positions are the rows of the recorded-positions box.
    void showOptions(const SaveEditorSettings& settings) override;
    void collectOptions(SaveEditorSettings& settings) const override;
    // The recorded-positions box: its rows (GBK) replaced, or more rows after them.
    void showRecordedRows(const std::vector<std::string>& rows);
    void addRecordedRows(const std::vector<std::string>& rows);

    QListWidget* mapItems;                       // 古剑壹物品选择列表框1
    std::array<QPushButton*, 2> mapItemButtons;  // 古剑壹地图物品超级按钮1, 2
    QGroupBox* group;                            // 古剑壹分组框1
    QListWidget* achievements;                   // 古剑壹选择列表框8
    QCheckBox* uniformCount;                     // 古剑壹成就选择框2 "统一成就"
    QLineEdit* countBox;                         // 古剑壹图录编辑框2
    QLabel* scoreLabel;                          // 古剑壹成就透明标签1 "成就分数"
    QLineEdit* scoreBox;                         // 古剑壹成就分数编辑框1
    // 古剑壹搜索超级按钮34, 33, 32, 35: "全部开启", "全部关闭", "全部阅读", "全部未读".
    std::array<QPushButton*, 4> achievementButtons;
    QPlainTextEdit* recordedBox;  // 古剑壹场景编辑框4

  private:
    void showMapItems();
    void showAchievements();

    OpenSave& m_save;
    const InstalledSections& m_sections;
    bool m_filling = false;
};

}  // namespace tw
