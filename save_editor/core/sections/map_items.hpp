#pragma once
// The map items of a game-1 save: one record per treasure chest behind "A0CS" (up to the
// letters' "81RP"), each with a taken flag. Chests are ticked and unticked one by one or all
// at once and the flags are written back in place. A member of the flag-list family with one
// flag per entry; only its record layout and its scan are its own.

#include <cstdint>
#include <string>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"

namespace tw {

// The most windows the chest scan reads.
inline constexpr int kMaxChestWindows = 1'000'000;

struct MapItem {
    // The chest key as stored (GBK), for example "Chest01_Q01_Q01_cache_Chest".
    std::string key;
    // The key before "cache", less the character in front of it.
    std::string chestName;
    // The scene's description, or the chest name when the key option was ticked.
    ScreenText label;
    // Position of the taken flag (C + 8 + L).
    FilePos pos = 0;
    std::uint8_t stored = 0;
    bool taken = false;
};

class MapItemsSection : public SaveSection {
  public:
    MapItemsSection(const Game1Catalogs& catalogs, DisplayScript script);

    void Clear() override { m_items.clear(); }
    void UseScript(DisplayScript script) override { m_script = script; }
    void Read(OpenSave& save) override;
    void WriteInPlace(OpenSave& save) override;

    const std::vector<MapItem>& Items() const { return m_items; }
    // The check list's text of item i (0-based): label + "=" + (i + 1).
    ScreenText ItemText(int item) const;

    // "显示地图物品编号", effective at the next read.
    void SetShowKeys(bool on) { m_showKeys = on; }

    // Ticking or unticking one chest; false when there is no such item.
    bool SetTaken(OpenSave& save, int item, bool taken);
    // "地图物品全部得到" and "地图物品全部重得".
    void TakeAll(OpenSave& save);
    void RestoreAll(OpenSave& save);

  private:
    ScreenText SceneLabel(std::string_view chestName) const;

    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    std::vector<MapItem> m_items;
    bool m_showKeys = false;
};

}  // namespace tw
