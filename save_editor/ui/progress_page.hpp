#pragma once
// Page "进度": the save header, story and side quests, big map, scene and position, money,
// timer, menu flags and the party membership lists, bound to the progress section and the
// party section's membership operations.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <array>

#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/sections/install_sections.hpp"
#include "save_editor/ui/save_editor_page.hpp"

namespace tw {

// Edits report edited, also when the party changed; the scene option boxes report optionClicked.
class ProgressPage : public SaveEditorPage {
    Q_OBJECT
  public:
    ProgressPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                 const Game1Catalogs& catalogs);

    // Shows what the last read found (nothing is shown when the section was not read).
    void refresh() override;
    // The scene options kept in the settings file.
    void showOptions(const SaveEditorSettings& settings) override;
    void collectOptions(SaveEditorSettings& settings) const override;

    QComboBox* mainStory;                  // 古剑壹主线组合框1
    QListWidget* quests;                   // 古剑壹支线列表框1
    QComboBox* questState;                 // 古剑壹支线组合框1
    QListWidget* bigMap;                   // 古剑壹大地图列表框1
    QComboBox* bigMapCommand;              // 古剑壹大地图组合框1
    QListWidget* scenes;                   // 古剑壹场景列表框1
    QLineEdit* mapCode;                    // 古剑壹场景编辑框1
    QLineEdit* sceneCode;                  // 古剑壹场景编辑框2
    std::array<QLineEdit*, 3> position{};  // 古剑壹坐标编辑框1 … 3
    QLineEdit* description;                // 古剑壹场景编辑框3
    QCheckBox* recordPositions;            // 古剑壹场景选择框1
    QCheckBox* manualScene;                // 古剑壹场景选择框2
    QCheckBox* homeWithScene;              // 古剑壹场景选择框3
    std::array<QLineEdit*, 3> playTime{};  // 古剑壹时间编辑框1 … 3
    QLineEdit* playthrough;                // 古剑壹周目编辑框1
    QLineEdit* money;                      // 古剑壹搜索编辑框4
    QLineEdit* timer;                      // 古剑壹计时编辑框1
    // 古剑壹星蕴选择框1, 古剑壹烹饪选择框3, 古剑壹家园选择框1, 古剑壹终结技系统选择框1.
    std::array<QCheckBox*, 4> menuFlags{};
    QListWidget* members;  // 古剑壹人物列表框2
    QListWidget* others;   // 古剑壹人物列表框1
    QComboBox* leader;     // 古剑壹人物组合框1

  protected:
    // The position description and the catalog lists (main story, scenes with the recorded
    // rows).
    void applyOwnTexts() override;

  private:
    void showQuestChoices(int quest);
    void showBigMap();
    void showScene();
    void showMembership();

    OpenSave& m_save;
    const InstalledSections& m_sections;
    const Game1Catalogs& m_catalogs;
    std::array<QLabel*, 4> m_labels{};
    // True while the page fills its controls, so that no edit is reported.
    bool m_filling = false;
};

}  // namespace tw
