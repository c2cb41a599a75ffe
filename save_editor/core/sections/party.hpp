#pragma once
// The party section of a game-1 save: one record per playable character behind "10RP", with
// equipment, 星蕴 values, the spell list and a long block of numeric attributes. Attributes,
// 星蕴 and equipment are written in place; spell lists grow by a resizing write. The party
// member list lives in the save header (progress section); the membership operations here
// change it.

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

class InventorySection;

inline constexpr int kFirstAttributeRow = 3;
inline constexpr int kLastAttributeRow = 109;
inline constexpr int kPartyFlagRow = 45;    // "是否在队", a byte
inline constexpr int kPartyPlaceRow = 102;  // "位置", the place in the party
inline constexpr int kBeautyRow = 105;      // "爱美之心", a byte
inline constexpr int kActionPointsRow = 109;
inline constexpr int kFirstEquipmentRow = 2;
inline constexpr int kLastEquipmentRow = 9;
inline constexpr int kStarValueCount = 11;
inline constexpr int kFirstElementRow = 14;
// The spell grid has 150 rows: row 1 the position, rows 2 … 149 spells.
inline constexpr int kSpellCells = 148;
// The most windows searched for the next character record.
inline constexpr int kMaxRecordSearchWindows = 10'000;

struct EquipmentSlot {
    // The item id: the number at the start of the item code.
    std::int32_t id = 0;
    ScreenText name;
    FilePos codePos = 0;
    FilePos idPos = 0;
    // The id as read: an unchanged slot is never rewritten.
    std::int32_t readId = 0;
};

struct StarBlock {
    FilePos pos = 0;  // S
    std::array<std::int32_t, kStarValueCount> values{};
    std::uint8_t hiddenSwitch = 0;
    std::vector<std::int32_t> elements;
};

struct SavedCharacter {
    std::string code;
    ScreenText name;
    std::int32_t id = -1;
    // Equipment block position t0, 0 without one; slots by grid row 2 … 9.
    FilePos equipmentPos = 0;
    std::array<std::optional<EquipmentSlot>, 8> slots;
    std::optional<StarBlock> stars;
    FilePos spellPos = 0;      // P
    FilePos spellListEnd = 0;  // P + 1 + 4·n as read
    // Spell cells from grid row 2; an empty cell is written as id 0.
    std::vector<std::optional<std::int32_t>> spells;
    FilePos attributePos = 0;  // D
    // Attribute values by grid row (3 … 109); row 109 only when its "12OR" was found.
    std::array<std::int32_t, kLastAttributeRow + 1> attributes{};
    bool hasActionPoints = false;
    // Behind the action points (where the search for the next record starts).
    FilePos recordEnd = 0;

    std::optional<EquipmentSlot>& Slot(int row) { return slots[static_cast<std::size_t>(row - 2)]; }
    const std::optional<EquipmentSlot>& Slot(int row) const {
        return slots[static_cast<std::size_t>(row - 2)];
    }
};

// The notice shown when an empty equipment cell is clicked (UTF-8).
inline constexpr std::string_view kOnlyEquippedItemsNotice = "只能替换装备中的物品";
// A replacement refused because the item code is rewritten in place and keeps its length.
inline constexpr std::string_view kSameDigitCountMessage =
    "只能替换为编号位数相同的物品，装备没有替换";

// Element names of the 星蕴 grid: 0 "关", 1 "木", 2 "火", 3 "土", 4 "金", larger "水" (UTF-8).
std::string_view StarElementName(std::int32_t element);

enum class ReplaceResult {
    Replaced,
    // The cell holds no item: only equipped items can be replaced ("只能替换装备中的物品").
    EmptySlot,
    // The item is not in the bag list of the slot's category.
    NotInBag,
    // The new id has another number of decimal digits than the equipped one: the in-place
    // rewrite of the code cannot hold it.
    DigitCountDiffers,
};

class PartySection : public SaveSection {
  public:
    // membership and inventory may be null (those sections not installed).
    PartySection(const Game1Catalogs& catalogs, DisplayScript script, PartyMembership* membership,
                 InventorySection* inventory);

    void Clear() override;
    void UseScript(DisplayScript script) override { m_script = script; }
    void Read(OpenSave& save) override;
    void WriteInPlace(OpenSave& save) override;
    void WriteResizing(OpenSave& save) override;

    const std::vector<SavedCharacter>& Characters() const { return m_characters; }
    // Row label of the attribute grid (UTF-8): a name of its own or "属性" + (row − 2).
    static std::string AttributeRowLabel(int row);
    // The spell-character list's item of a character: "添加" + name + "法术".
    ScreenText SpellCharacterLabel(int character) const;
    // Display name of a spell id: "没有" for 0, "未知" when missing from the catalog.
    ScreenText SpellName(std::int32_t id) const;

    // Membership (member indices of the party member list, other-character indices).
    bool RemoveFromParty(OpenSave& save, std::vector<int> selectedMembers);
    bool AddToParty(OpenSave& save, std::vector<int> selectedOthers);

    bool EditAttribute(OpenSave& save, int character, int row, std::string_view text);
    bool SetPartyFlag(OpenSave& save, int character, bool on);
    // character −1: every character ("全关" / "全开").
    bool SetBeautyFlag(OpenSave& save, int character, bool on);
    bool SetStarSwitch(OpenSave& save, int character, bool on);
    // row −1: every element cell of the character.
    bool SetStarElement(OpenSave& save, int character, int row, std::int32_t element);
    bool SetStarValue(OpenSave& save, int character, int index, std::string_view text);
    ReplaceResult ReplaceEquipment(OpenSave& save, int character, int row, std::int32_t itemId);
    // Rows from 2.
    bool SetSpell(OpenSave& save, int character, int row, std::int32_t spellId);
    bool AddSpells(OpenSave& save, int character, const std::vector<std::int32_t>& spellIds);
    bool ClearSpells(OpenSave& save, int character);
    // The all-spells list (spell catalog rows, shown in `listScript`, which follows script
    // switches at once): the next row after the last hit whose name contains the GBK text; −1
    // when none is left. The last hit is shared with the item search.
    int FindSpell(std::string_view gbkText, DisplayScript listScript);

  private:
    void ReadCharacter(const SaveBytes& file, FilePos& a);
    FilePos ReadEquipment(const SaveBytes& file, SavedCharacter& c, FilePos e);
    void ReadAttributes(const SaveBytes& file, SavedCharacter& c);
    void WriteAttributes(SaveBytes& file, const SavedCharacter& c) const;
    void AfterMembershipChange(OpenSave& save);
    SavedCharacter* CharacterAt(int index);

    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    PartyMembership* m_membership;
    InventorySection* m_inventory;
    std::vector<SavedCharacter> m_characters;
    int m_ownSearchPosition = 0;
};

}  // namespace tw
