#pragma once
// The attribute page of one party member: the 68 attributes (one cell, bulk sets, restoring
// the maximum values of the level), the hot spring with its incense, the seven equipped
// pieces, the skill list and the 16 star nodes with the star points. The equipment and skill
// tables and the star node addresses are read on first need and kept until detach.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/party/game_table_cache.hpp"
#include "memory_editor/core/party/party_lists.hpp"

namespace tw {

inline constexpr int kEquipmentSlots = 7;
inline constexpr int kStarNodes = 16;
inline constexpr int kStarCachePositions = 26;  // selector positions 0-25 keep their nodes
inline constexpr std::int32_t kMaxSkillRows = 200;

// One value as the game holds it.
struct AttributeValue {
    bool isFloat = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
};

struct HotSpringState {
    std::int32_t record = 0;  // H
    std::int32_t timer = 0;   // X; 0 when no incense is active
    float secondsLeft = 0.0f;
    std::int32_t incense = 0;
};

struct SkillSlot {
    Address node = 0;
    std::int32_t id = 0;
};

struct StarNodeState {
    Address node = 0;  // the StarNode address N
    std::int32_t id = 0;
    std::int32_t state = 0;
    std::int32_t element = 0;
};

// Everything of one character read at one instant (show party and select character).
struct CharacterReading {
    Address record = 0;
    std::string idText;
    std::string gameName;  // GBK
    std::array<AttributeValue, 68> attributes{};
    std::array<std::int32_t, kEquipmentSlots> pieces{};  // piece addresses, 0 = empty
    std::array<std::int32_t, kEquipmentSlots> pieceIds{};
    HotSpringState hotSpring;
    std::vector<SkillSlot> skills;
    std::vector<StarNodeState> stars;
};

// A row of the attribute grid: the marker (empty until shown) and the value text.
struct AttributeCell {
    std::string marker;
    std::string value;
};

// The star grid's node rows (grid row i + 1 holds node i).
struct StarRow {
    std::string name;     // GBK
    std::string state;    // the state entry's text
    std::string element;  // the element entry's text
};

struct SkillRow {
    std::string id;    // column 0
    std::string name;  // column 1 (GBK)
};

// A selector shown over a grid cell: whether it shows and which entry it has selected.
struct FloatingSelector {
    bool visible = false;
    int selection = -1;
};

class PartyCharacters final : public FeatureFamily {
  public:
    // `refreshBasicValues` shows the basic values page again (selecting a character does).
    PartyCharacters(FamilyContext& context, PartyLists& partyLists,
                    std::function<void()> refreshBasicValues);

    std::string_view Name() const override { return "party"; }
    void Detached() override;
    void SettingsChanged() override;

    // Reads everything of the character at the selector position (nothing while detached).
    CharacterReading ReadCharacter(int position);

    // Select character: attributes, star nodes, equipped pieces, the basic values, the hot
    // spring, the skill selector and the skills; then sound 1 (also while detached).
    void SelectCharacter(int position);

    // --- Attributes ("古剑贰属性高级表格1") ---
    std::array<AttributeCell, 68> attributes;
    void ShowAttributes();
    void SelectAttributeCell(int row);
    // The remembered row's value cell now holds the text: written by the row's marker.
    void EditAttribute(const std::string& text);
    int RememberedAttributeRow() const { return m_attributeRow; }

    // --- Bulk set ("古剑贰属性组合框2" with the text of "古剑贰属性编辑框1") ---
    std::string BulkText() const { return m_bulkText; }
    void SetBulkText(const std::string& text);
    const std::array<std::string, 2>& BulkItems() const { return m_bulkItems; }
    // Item 0 writes rows 2-20, item 1 rows 21-68.
    void BulkSet(int item);
    // "基础属性恢复": the maximum values of the shown level from the level catalog.
    void RestoreBaseAttributes();

    // --- Hot spring ---
    std::string hotSpringHours, hotSpringMinutes, hotSpringSeconds;  // "古剑贰属性编辑框2"-4
    const std::vector<SelectorEntry>& IncenseEntries() const { return m_incenseEntries; }
    int IncenseSelection() const { return m_incenseSelection; }
    void ShowHotSpring();
    // Any of the three boxes changed: writes their seconds while incense is active.
    void EditHotSpringTime(const std::string& hours, const std::string& minutes,
                           const std::string& seconds);
    void ChooseIncense(int position);

    // --- Equipped pieces ("古剑贰物品组合框1"-7) ---
    // Slot 1-7's entries: position 0 empties the slot, then the catalog rows of its category.
    const std::vector<SelectorEntry>& SlotEntries(int slot) const;
    int SlotSelection(int slot) const;
    void ShowEquipment();
    void ChooseEquipment(int slot, int position);

    // --- Skills ("古剑贰技能高级表格1", "古剑贰技能组合框1") ---
    const std::vector<SelectorEntry>& SkillEntries() const { return m_skillEntries; }
    const std::vector<SkillRow>& SkillRows() const { return m_skillRows; }
    const FloatingSelector& SkillSelector() const { return m_skillSelector; }
    void FillSkillSelector();
    void ShowSkills();
    void ClickSkillCell(int row, int column);
    void ChooseSkill(int position);

    // --- Star nodes ("古剑贰星蕴高级表格1", "古剑贰星蕴组合框1"/2) ---
    std::string starPoints;  // cell (1, 1)
    const std::vector<StarRow>& StarRows() const { return m_starRows; }
    const FloatingSelector& StarStateSelector() const { return m_starStateSelector; }
    const FloatingSelector& StarElementSelector() const { return m_starElementSelector; }
    void ShowStarNodes();
    void ClickStarCell(int row, int column);
    // 0-4: one node's state 1-5; 5-9: every node's state 1-5.
    void ChooseStarState(int position);
    // 0-5: one node's element; 6-11: every node's element; a node below state 3 is lit.
    void ChooseStarElement(int position);
    void EditStarPoints(const std::string& text);

    // The star catalog's name of the character's node, or "星蕴=" + the node id (GBK).
    std::string StarName(const std::string& idText, std::int32_t nodeId) const;
    // "空白技能" for 0, the skill catalog's name, or "未知技能" (GBK).
    std::string SkillName(std::int32_t id) const;

    // Whether the caches hold anything (they are dropped at detach).
    bool HasCachedTables() const;

  private:
    Address CharacterRecord(int position);
    std::vector<SkillSlot> ReadSkillSlots(Address record);
    std::vector<Address> StarNodeAddresses(int position, Address record);
    std::vector<StarNodeState> ReadStarNodes(int position, Address record);
    HotSpringState ReadHotSpring(Address record);
    void ShowAttributesIfEmpty();
    void BuildSelectors();
    void SetStarElement(Address node, std::int32_t element);

    FamilyContext& m_context;
    PartyLists& m_partyLists;
    std::function<void()> m_refreshBasicValues;

    int m_attributeRow = 0;
    std::string m_bulkText = "9999";
    std::array<std::string, 2> m_bulkItems;

    std::vector<SelectorEntry> m_incenseEntries;
    int m_incenseSelection = 0;

    std::array<std::vector<SelectorEntry>, kEquipmentSlots> m_slotEntries;
    std::array<int, kEquipmentSlots> m_slotSelections{-1, -1, -1, -1, -1, -1, -1};

    std::vector<SelectorEntry> m_skillEntries;
    std::vector<SkillRow> m_skillRows;
    FloatingSelector m_skillSelector;
    int m_skillRow = 0;
    int m_skillColumn = 0;

    std::vector<StarRow> m_starRows;
    FloatingSelector m_starStateSelector;
    FloatingSelector m_starElementSelector;
    int m_starRow = 0;
    int m_starColumn = 0;

    GameTableCache m_equipmentTable{kEquipmentTableLimit};
    GameTableCache m_skillTable{kSkillTableLimit};
    std::array<std::optional<std::vector<Address>>, kStarCachePositions> m_starNodes;
};

}  // namespace tw
