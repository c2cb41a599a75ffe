#pragma once
// The seven flag lists of a game-1 save (letters, cooking, chivalry list, game manual,
// bestiary, lore book, plot display) as one family: each entry carries one-byte flags and
// some a count; the flags are ticked and unticked and written back in place, so the file's
// length never changes. What differs between the members is data: their row of the member
// table (flag_list_members.hpp).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"
#include "save_editor/core/sections/flag_list_members.hpp"

namespace tw {

struct FlagItem {
    FlagKind kind = FlagKind::Opened;
    // Position of the flag byte.
    FilePos pos = 0;
    std::uint8_t stored = 0;
    bool ticked = false;
};

struct FlagEntry {
    // The stored key of a keyed list (GBK), empty for the marker lists.
    std::string key;
    ScreenText label;
    // The entry's items in the member's order; the check list shows entry k's items at
    // k·n − n … k·n − 1.
    std::vector<FlagItem> items;
    // Recipe or kill count (cooking, bestiary) and where it is stored; countPos 0 without one.
    std::int32_t count = 0;
    FilePos countPos = 0;
};

// Whether the chivalry writer also sets the two further state bytes of every entry.
enum class ChivalryWriteMode { Leave, SetOne, SetZero };

// The tick rule of a flag kind for a stored byte, and the byte written for a tick state.
bool FlagTickedFor(FlagKind kind, std::uint8_t stored);
std::uint8_t FlagByteFor(FlagKind kind, bool ticked);

class FlagListSection : public SaveSection {
  public:
    FlagListSection(const FlagListMember& member, const Game1Catalogs& catalogs,
                    DisplayScript script);

    void Clear() override;
    void UseScript(DisplayScript script) override { m_script = script; }
    void Read(OpenSave& save) override;
    void WriteInPlace(OpenSave& save) override;

    const FlagListMember& Member() const { return m_member; }
    const std::vector<FlagEntry>& Entries() const { return m_entries; }
    // Items per entry (1, 2 or 3) and the check list's item count.
    int ItemsPerEntry() const { return m_member.itemCount; }
    int ItemCount() const { return static_cast<int>(m_entries.size()) * m_member.itemCount; }
    // The check list item's text: the kind's word and the label, or label + "(" + count + ")"
    // in the lists that show a count.
    ScreenText ItemText(int item) const;

    // The key option ("显示书信编号" …), effective at the next read.
    void SetShowKeys(bool on) { m_showKeys = on; }
    bool ShowKeys() const { return m_showKeys; }

    // Ticking or unticking one check list item (0-based); false when there is no such item.
    // In the chivalry list it also sets the write mode back to leave.
    bool SetTicked(OpenSave& save, int item, bool ticked);
    // Ticks or unticks every item of the kinds: opened (OpenAll / CloseAll), read and new
    // (ReadAll / UnreadAll), won (WonAll / WonNone).
    void SetAll(OpenSave& save, FlagKind kind, bool ticked);
    void OpenAll(OpenSave& save) { SetAll(save, FlagKind::Opened, true); }
    void CloseAll(OpenSave& save) { SetAll(save, FlagKind::Opened, false); }
    void ReadAll(OpenSave& save) { SetAll(save, FlagKind::Read, true); }
    void UnreadAll(OpenSave& save) { SetAll(save, FlagKind::Read, false); }
    void WonAll(OpenSave& save) { SetAll(save, FlagKind::Won, true); }
    void WonNone(OpenSave& save) { SetAll(save, FlagKind::Won, false); }

    // Chivalry: the button that alternates "侠义榜全部开启" and "侠义榜全部关闭" (UTF-8 caption).
    void ToggleOpenAll(OpenSave& save);
    std::string_view ToggleOpenAllCaption() const;
    ChivalryWriteMode WriteMode() const { return m_writeMode; }
    // The two further chivalry numbers: their boxes' texts, written as their leading numbers;
    // nothing shown when chivalryPos was not found.
    bool HasChivalryNumbers() const { return m_chivalryPos > 0; }
    const std::string& ChivalryNumberText(int box) const { return m_numberTexts[box == 0 ? 0 : 1]; }
    void SetChivalryNumberText(int box, std::string_view text) {
        m_numberTexts[box == 0 ? 0 : 1] = text;
    }

    // Cooking: ticks every item whose text contains the word ("饮食", "菜肴", "酒羹", "点心",
    // UTF-8) in the list's display script; the others keep their state.
    void OpenCategory(OpenSave& save, std::string_view utf8Word);

    // Cooking and bestiary: the uniform-count option ("统一制作数量", "统一打怪数量") and its
    // number box (design-time "999" and "99").
    void SetUniformCount(bool on) { m_uniformCount = on; }
    bool UniformCount() const { return m_uniformCount; }
    void SetCountText(std::string_view text) { m_countText = text; }
    const std::string& CountText() const { return m_countText; }
    // A text change of the number box while the uniform option is off: the selected entry
    // (0-based; −1 selects the first) gets the box's number as its count. False when nothing
    // changed (the option is on, or there is no entry).
    bool SetSelectedCount(OpenSave& save, int entry);

  private:
    void ReadKeyed(const SaveBytes& file, FilePos position);
    void ReadMarked(const SaveBytes& file, FilePos start, FilePos directoryMarker);
    void AddEntry(FlagEntry entry, FilePos base, const SaveBytes& file);
    ScreenText MarkedLabel(int number) const;

    const FlagListMember& m_member;
    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    std::vector<FlagEntry> m_entries;
    bool m_showKeys = false;
    bool m_uniformCount = false;
    std::string m_countText;
    ChivalryWriteMode m_writeMode = ChivalryWriteMode::Leave;
    bool m_toggleOpens = true;
    FilePos m_chivalryPos = 0;
    std::string m_numberTexts[2];
};

}  // namespace tw
