#pragma once
// The game's achievement file userdata.SAV (tag "41LC"): one record per achievement with its
// opened and new flags and a progress count, and somewhere behind the records the achievement
// score after "51LC". Read by Load and written by Save in place of the save sections; the
// file's length never changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"

namespace tw {

// Windows searched for "51LC" behind the records.
inline constexpr int kMaxScoreWindows = 1000;

struct AchievementEntry {
    std::string key;  // GBK, for example "EffortLib_101"
    ScreenText label;
    // Position t of the opened flag; the new flag is at t + 5, the count at t + 10.
    FilePos pos = 0;
    bool opened = false;
    bool read = false;
    std::int32_t count = 0;
    // Set by SetSelectedCount: the items' texts become "开启五湖杂录" / "阅读五湖杂录" + k + "(" +
    // c + ")".
    bool relabelled = false;
};

class AchievementsFileSection : public SaveSection {
  public:
    AchievementsFileSection(const Game1Catalogs& catalogs, DisplayScript script);

    // Clear empties the list and the score position.
    void Clear() override;
    void UseScript(DisplayScript script) override { m_script = script; }
    // ReadAchievements.
    void Read(OpenSave& save) override;
    // WriteAchievements.
    void WriteInPlace(OpenSave& save) override;

    const std::vector<AchievementEntry>& Entries() const { return m_entries; }
    // The check list: two items per entry, entry k at 2k − 2 (open) and 2k − 1 (read).
    int ItemCount() const { return static_cast<int>(m_entries.size()) * 2; }
    ScreenText ItemText(int item) const;

    // The score box: its position (nothing without "51LC") and its text.
    std::optional<FilePos> ScorePos() const { return m_scorePos; }
    const std::string& ScoreText() const { return m_scoreText; }
    void SetScoreText(std::string_view text) { m_scoreText = text; }

    // "显示成就编号", effective at the next read.
    void SetShowKeys(bool on) { m_showKeys = on; }
    // "统一成就" and its number box (design-time "99").
    void SetUniformCount(bool on) { m_uniformCount = on; }
    bool UniformCount() const { return m_uniformCount; }
    void SetCountText(std::string_view text) { m_countText = text; }
    const std::string& CountText() const { return m_countText; }

    // Ticking or unticking one item (0-based); false when there is no such item.
    bool SetTicked(OpenSave& save, int item, bool ticked);
    // "全部开启", "全部关闭", "全部阅读", "全部未读".
    void OpenAll(OpenSave& save) { SetAll(save, true, true); }
    void CloseAll(OpenSave& save) { SetAll(save, true, false); }
    void ReadAll(OpenSave& save) { SetAll(save, false, true); }
    void UnreadAll(OpenSave& save) { SetAll(save, false, false); }
    // A text change of the number box: while "统一成就" is off, the entry holding the selected
    // item (−1: none, nothing happens) gets the box's number as its count and is relabelled.
    bool SetSelectedCount(OpenSave& save, int selectedItem);

  private:
    void SetAll(OpenSave& save, bool openItems, bool ticked);

    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    std::vector<AchievementEntry> m_entries;
    std::optional<FilePos> m_scorePos;
    std::string m_scoreText;
    bool m_showKeys = false;
    bool m_uniformCount = false;
    std::string m_countText = "99";
};

}  // namespace tw
