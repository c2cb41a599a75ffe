#pragma once
// The page "坐标": where the leading character stands and moving it (typed coordinates,
// steps, a backup, teleports to the coordinate list's entries), the current map, map
// following, and the character's walk speed and walk frequency. Two timers, automatic
// refresh and map following, are locks of the one lock mechanism.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "memory_editor/core/coordinates/coordinate_records.hpp"
#include "memory_editor/core/party/party_lists.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// The texts of the page's edit boxes (GBK, as last shown or typed).
struct CoordinateBoxes {
    std::string x, y, z;                                // "古剑贰坐标编辑框4" - 6
    std::string stepX = "1", stepY = "1", stepZ = "1";  // "古剑贰坐标编辑框1" - 3
    std::string backupX, backupY, backupZ;              // "古剑贰坐标编辑框7" - 9
    std::string description;                            // "古剑贰坐标编辑框10"
};

// An entry of the coordinate list "古剑贰坐标超级列表框1": its GBK text, whether the window
// shows that text through DisplayText (entries with map names) or as it is (descriptions
// listed under map following, new records), and its value (catalog row number from 1, or
// 10000 + saved record index from 1).
struct CoordinateListEntry {
    std::string text;
    std::int64_t value = 0;
    bool throughDisplayText = true;
    friend bool operator==(const CoordinateListEntry&, const CoordinateListEntry&) = default;
};

// The bars' ranges: walk speed -50 ... 50 at positions 0 ... 100, walk frequency 0 ... 9.
inline constexpr int kWalkSpeedBarMax = 100;
inline constexpr int kWalkSpeedBarOffset = 50;
inline constexpr int kWalkFrequencyBarMax = 9;

// The bar positions a refresh sets: ⌊speed⌋ + 50 for a speed within -50 ... 50, else 51;
// ⌊frequency⌋ for a frequency within 0 ... 9, else 1.
int WalkSpeedBarOf(float speed);
int WalkFrequencyBarOf(float frequency);

enum class TeleportMode { Chosen, Previous, Next };

class Coordinates final : public FeatureFamily {
  public:
    Coordinates(FamilyContext& context, PartyLists& partyLists);

    std::string_view Name() const override { return "coordinates"; }
    std::vector<Lock*> Locks() override { return {&m_refreshLock, &m_mapFollowLock}; }

    CoordinateBoxes boxes;
    std::string mapNameLabel;  // "古剑贰坐标透明标签1", GBK before DisplayText
    std::string mapCodeLabel;  // "古剑贰坐标透明标签2"
    int walkSpeedBar = kWalkSpeedBarOffset;
    std::string walkSpeedLabel;  // GBK before DisplayText: "行走速度" and the speed
    int walkFrequencyBar = 1;
    // The saved coordinate records (the settings file's lines 3 and on), in order.
    std::vector<std::string> savedRecords;
    // Stores the memory editor settings file (set by the window; the command-line tool keeps
    // the records in its session and stores nothing).
    std::function<void()> storeSettings;
    // Reads the settings file again, saved records included ("重新读取外置坐标"; set by the
    // window).
    std::function<void()> loadSettings;

    // The address of coordinate k (1, 2, 3 for x, y, z) or of the walk speed (k = 0), found
    // afresh through the party's characters; -1 when no character gives one.
    std::int64_t PositionAddress(int k);
    // The current map's code (GBK), empty while the game reads a map.
    std::string CurrentMapCode();
    // The scene catalog's name of a map code, the code itself when the catalog has none,
    // "游戏读取中" for an empty code (GBK, before DisplayText).
    std::string MapName(std::string_view code) const;

    // Reads the position into the x, y, z boxes, the two bars and the map name label.
    void RefreshPosition();
    // "刷新当前坐标": RefreshPosition, then sound 1.
    void RefreshPositionCommand();
    // Writes coordinate k (1-3), only while attached and the address is found.
    void WriteCoordinate(int k, float value);
    // The user edited box k (1-3): writes the number it holds.
    void CoordinateBoxEdited(int k);
    // "右"/"左" (k 1), "远"/"近" (k 2), "上"/"下" (k 3): sign +1 or -1 times step box k.
    void Step(int k, int sign);
    // "备份当前坐标" and "还原备份坐标".
    void Backup();
    void Restore();

    const std::vector<CoordinateListEntry>& List() const { return m_list; }
    // The selected entry (0-based), -1 when none.
    int SelectedEntry() const { return m_selected; }
    void SelectEntry(int index) { m_selected = index; }
    // An entry chosen (Chosen, after SelectEntry), "上一坐标" (Previous), "下一坐标" (Next).
    void Teleport(TeleportMode mode);
    // "记录当前坐标": a saved record of the boxes and the description, listed at the end.
    void Record();
    // Rebuilds the list from the catalog and the saved records, as map following asks.
    void FillCoordinateList();
    // "重新读取外置坐标" after the window read the settings file: its records replace the
    // saved ones, the list is filled again, sound 1.
    void ReloadSavedRecords(std::vector<std::string> records);

    // Map following is ticked ("匹配场景").
    bool MapFollowing() const { return m_mapFollowLock.IsOn(); }
    Lock& RefreshLock() { return m_refreshLock; }  // "自动刷新坐标", "coordinates-refresh"
    Lock& MapFollowLock() { return m_mapFollowLock; }  // "匹配场景", "map-follow"
    // The two check boxes' clicks: ToggleLock, then (map following switched off) the full
    // list, then the settings file is stored.
    bool ToggleAutoRefresh();
    bool ToggleMapFollowing();
    // One tick of map following: a new map code sets both labels and fills the list.
    void MapFollowTick();

    // The bars moved by the user.
    void WalkSpeedBarChanged(int position);
    void WalkFrequencyBarChanged(int position);

  private:
    void StoreSettings();
    void WriteCoordinateText(int k, std::string_view text);

    FamilyContext& m_context;
    PartyLists& m_partyLists;
    std::vector<CoordinateListEntry> m_list;
    int m_selected = -1;
    Lock m_refreshLock;
    Lock m_mapFollowLock;
};

}  // namespace tw
