#pragma once
// The story progress section of a game-1 save: the save header (party member list, map and
// scene codes, main story copy, play time, playthrough, version), the big-map travel flags, the
// story and side quests, the position in the scene, money, leader, timer and the menu flags.
// The two codes and the member list are length-prefixed texts: changing them resizes the file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"
#include "save_editor/core/sections/party_membership.hpp"

namespace tw {

// The most passes of the progress scan.
inline constexpr int kMaxProgressPasses = 10'000;

// The longest map or scene code: the header is read with only the low byte of a code's length,
// so a longer code (or an empty one) could not be read back.
inline constexpr std::size_t kMaxHeaderCodeBytes = 255;

struct SaveHeader {
    std::vector<std::string> partyCodes;
    std::vector<FilePos> partyCodePos;
    FilePos partyListEnd = 0;
    std::string mapCode;  // as read (the old text of the resizing write)
    FilePos mapCodePos = 0;
    std::string sceneCode;
    FilePos sceneCodePos = 0;
    std::int32_t mainStory = 0;
    FilePos mainStoryPos = 0;
    float playTime = 0.0f;
    FilePos playTimePos = 0;
    std::int32_t playthrough = 0;
    FilePos playthroughPos = 0;
    std::string version;
};

struct BigMapEntry {
    ScreenText name;
    std::int32_t value = 0;
    FilePos pos = 0;
};

struct QuestEntry {
    // The record's name as stored (GBK), for example "Sub001" or "Xinyuan".
    std::string key;
    // The list text before its "=".
    ScreenText listName;
    int stateCount = 0;
    std::int32_t value = 0;
    FilePos pos = 0;
    // 500100, 500200, 500300 for the three story quests; 0 for side quests.
    std::int32_t base = 0;
};

// A one-byte menu flag with the tick rule of its box.
struct MenuFlag {
    FilePos pos = 0;
    std::uint8_t stored = 0;
    bool ticked = false;
};

struct PlayTimeBoxes {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};

enum class BigMapCommand {
    AllRepeat,       // "全部开启重复前往"
    AllClosed,       // "全部开启不可前往"
    AllOff,          // "全部关闭不可前往"
    SelectedRepeat,  // "当前选中重复前往"
    SelectedClosed,  // "当前选中不可前往"
    SelectedOff,     // "当前选中关闭前往"
};

struct QuestChoices {
    std::vector<ScreenText> items;
    int current = 0;
};

class ProgressSection : public SaveSection {
  public:
    ProgressSection(const Game1Catalogs& catalogs, DisplayScript script);

    void Clear() override;
    void UseScript(DisplayScript script) override { m_script = script; }
    void Read(OpenSave& save) override;
    void WriteInPlace(OpenSave& save) override;
    void WriteResizing(OpenSave& save) override;

    const SaveHeader& Header() const { return m_header; }
    PartyMembership& Membership() { return m_membership; }
    const PartyMembership& Membership() const { return m_membership; }
    const std::vector<BigMapEntry>& BigMap() const { return m_bigMap; }
    const std::vector<QuestEntry>& Quests() const { return m_quests; }
    // The list text of a quest: its name + "=" + state.
    ScreenText QuestListText(int index) const;
    // The state shown for a quest: value − base for a story quest (0 for a stored 0). Computed
    // in 64 bits: a stored value near the i32 limits gives a state outside the i32 range.
    std::int64_t QuestState(int index) const;

    // The boxes and flags as currently shown (only present when found).
    const std::string& MapCodeBox() const { return m_mapCodeBox; }
    const std::string& SceneCodeBox() const { return m_sceneCodeBox; }
    const PlayTimeBoxes& PlayTime() const { return m_playTime; }
    std::optional<std::array<float, 3>> Position() const;
    std::optional<std::int32_t> Money() const;
    std::optional<std::int32_t> Timer() const;
    std::int32_t Playthrough() const { return m_playthroughBox; }
    const MenuFlag& StarMenu() const { return m_starMenu; }
    const MenuFlag& CookingMenu() const { return m_cookingMenu; }
    const MenuFlag& Finisher() const { return m_finisher; }
    const MenuFlag& HomeBuilding() const { return m_homeBuilding; }
    std::optional<std::int32_t> StoredLeader() const;
    // The selected main-story list index, −1 for none.
    int MainStoryIndex() const { return m_mainStoryIndex; }
    int SelectedScene() const { return m_selectedScene; }
    // The five characters of the version text shown next to the save command (bytes 9 to 13).
    std::string VersionShown() const;
    // The position as a scene-catalog row (map|scene|map_scene|x|y|z|description|CR LF).
    std::string CoordinateRecord() const;
    const std::string& RecordedPositionsText() const { return m_recordedText; }

    // Operations of the progress page.
    QuestChoices SelectQuest(int index) const;
    // Sets the value base + state; false (nothing changed) when that does not fit an i32.
    bool SetQuestState(OpenSave& save, int index, std::int64_t state);
    // Sets the stored value itself.
    bool SetQuestValue(OpenSave& save, int index, std::int32_t value);
    void SelectBigMap(int index) { m_selectedBigMap = index; }
    int SelectedBigMap() const { return m_selectedBigMap; }
    void SetBigMap(BigMapCommand command);
    // Rows of the scene list: the scene catalog followed by recorded positions.
    int SceneCount() const;
    std::string_view SceneRow(int index) const;
    bool SelectScene(OpenSave& save, int index);
    bool SetMainStory(OpenSave& save, int index);
    // The main-story list index whose item value is the step, −1 for none.
    int MainStoryIndexOf(std::int32_t step) const;
    void SetMoney(OpenSave& save, std::string_view text);
    void SetManualSceneEditing(bool on) { m_manualSceneEditing = on; }
    // The two code boxes accept text only while manual scene editing is on.
    bool SetMapCode(std::string_view gbk);
    bool SetSceneCode(std::string_view gbk);
    void SetRecordPositions(bool on) { m_recordPositions = on; }
    void SetPositionDescription(std::string_view gbk) { m_positionDescription = gbk; }
    void SetHomeBuildingWithScene(bool on) { m_homeBuildingWithScene = on; }
    // A recorded row from the settings file (at least seven fields): a new scene-list item.
    bool AddRecordedRow(std::string_view row);

    // Boxes without operations of their own: written as they are, not marking the save edited.
    void SetPlayTimeBoxes(std::string_view hours, std::string_view minutes,
                          std::string_view seconds);
    // The three boxes as a read of that play time fills them (whole seconds, split).
    void SetPlayTime(float seconds);
    void SetPosition(int axis, std::string_view text);
    void SetPlaythrough(std::string_view text);
    void SetTimer(std::string_view text);
    void SetFlag(MenuFlag& flag, bool ticked) { flag.ticked = ticked; }
    MenuFlag& StarMenuFlag() { return m_starMenu; }
    MenuFlag& CookingMenuFlag() { return m_cookingMenu; }
    MenuFlag& FinisherFlag() { return m_finisher; }
    MenuFlag& HomeBuildingFlag() { return m_homeBuilding; }
    void SelectLeader(int index) { m_membership.leader = index; }

  private:
    void ReadHeader(const SaveBytes& file);
    void Scan(const OpenSave& save);
    void ReadFixedFields(const OpenSave& save);
    void RecordPosition();
    bool ResizeCode(OpenSave& save, FilePos pos, const std::string& newText, std::string& oldText);
    bool RebuildMemberList(OpenSave& save);

    const Game1Catalogs* m_catalogs;
    DisplayScript m_script;
    SaveHeader m_header;
    PartyMembership m_membership;
    std::vector<BigMapEntry> m_bigMap;
    int m_selectedBigMap = -1;
    std::vector<QuestEntry> m_quests;
    std::string m_mapCodeBox;
    std::string m_sceneCodeBox;
    PlayTimeBoxes m_playTime;
    std::int32_t m_playthroughBox = 0;
    int m_mainStoryIndex = -1;
    FilePos m_mainStoryRecordPos = 0;
    bool m_mainStoryChosen = false;
    int m_selectedScene = -1;
    std::array<float, 3> m_position{};
    FilePos m_positionPos = 0;
    std::int32_t m_moneyRead = 0;
    std::int32_t m_moneyBox = 0;
    FilePos m_moneyPos = 0;
    FilePos m_leaderPos = 0;
    std::int32_t m_leaderRead = 0;
    std::int32_t m_timerBox = 0;
    FilePos m_timerPos = 0;
    MenuFlag m_starMenu;
    MenuFlag m_cookingMenu;
    MenuFlag m_finisher;
    MenuFlag m_homeBuilding;
    bool m_manualSceneEditing = false;
    bool m_recordPositions = false;
    bool m_homeBuildingWithScene = false;
    std::string m_positionDescription;
    std::vector<std::string> m_recordedRows;
    std::string m_recordedText;
};

}  // namespace tw
