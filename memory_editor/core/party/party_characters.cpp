/*
 * Shows one party member's values from the attached game's memory and writes changes back. The
 * Show methods turn the selected position into a record address, follow pointers from it and keep
 * the results here as texts and selector positions; the edit and choose methods resolve the same
 * pointers again before they write. Attribute edits and skill replacement take two calls: the
 * first remembers a row, the second acts on it. Catalogs supply the entries offered, while two
 * table caches turn a chosen id into the game's own definition, which is stored beside the id.
 * Those caches and the star node addresses hold for one attachment only.
 */
#include "memory_editor/core/party/party_characters.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/basic_values/basic_values.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/party/attribute_table.hpp"
#include "memory_editor/core/party/level_catalog.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// The equipment category each slot 1-7 lists (weapon, head, body, feet, two accessories,
// outer dress).
constexpr std::array<int, kEquipmentSlots> kSlotCategories{0, 1, 2, 3, 5, 5, 4};

// A typed number truncated toward zero into the integers the game keeps.
std::int32_t TruncatedInt(const std::string& text) {
    // Truncation drops the fraction on both sides of zero: "12.9" gives 12 and "-3.7" gives -3.
    const double value = std::trunc(LeadingDouble(text));
    // NaN passes through std::clamp unchanged, and casting it to an integer is undefined, so it is
    // turned into 0 first.
    if (std::isnan(value)) {
        return 0;
    }
    // Both int32 limits are exact as doubles. Clamping before the cast keeps it defined:
    // "3000000000" ends as 2147483647 instead of an out-of-range conversion.
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, kMin, kMax));
}

std::string ValueText(const AttributeValue& value) {
    return value.isFloat ? FloatText(value.floatValue) : IntText(value.intValue);
}

// Slots count from 1 while the arrays count from 0, so this check has to pass before slot - 1 is
// used as an index.
bool ValidSlot(int slot) {
    return slot >= 1 && slot <= kEquipmentSlots;
}

}  // namespace

PartyCharacters::PartyCharacters(FamilyContext& context, PartyLists& partyLists,
                                 std::function<void()> refreshBasicValues)
    : m_context(context),
      m_partyLists(partyLists),
      m_refreshBasicValues(std::move(refreshBasicValues)) {
    // The selectors are filled from catalogs alone, so they can be built before any game is
    // attached.
    BuildSelectors();
    // The argument is the member itself, so its value stays "9999"; the call is there to build the
    // two item texts from it.
    SetBulkText(m_bulkText);
}

// Builds the incense, equipment and skill entries from scratch. Each list is replaced or cleared
// first, so calling it again after a settings change does not append duplicates.
void PartyCharacters::BuildSelectors() {
    const Game2Catalog& incense = m_context.catalogs.Get(Game2CatalogKind::Incense);
    // Entry 0 stands for no active incense and has the value 0, so catalog row i sits at position
    // i + 1. ChooseIncense relies on position 0 being this entry.
    m_incenseEntries = {{Utf8ToGbk("温泉时效已过"), 0}};
    for (std::size_t i = 0; i < incense.RowCount(); ++i) {
        m_incenseEntries.push_back({std::string(incense.Name(i)), LeadingInt(incense.Field(i, 1))});
    }
    const Game2Catalog& equipment = m_context.catalogs.Get(Game2CatalogKind::Equipment);
    for (int slot = 1; slot <= kEquipmentSlots; ++slot) {
        // Slots 5 and 6 share category 5 and therefore offer the same pieces, while slot 7 lists
        // category 4.
        const int category = kSlotCategories[static_cast<std::size_t>(slot - 1)];
        std::vector<SelectorEntry>& entries = m_slotEntries[static_cast<std::size_t>(slot - 1)];
        entries = {{Utf8ToGbk("空"), 0}};  // no piece: empties the slot
        for (std::size_t i = 0; i < equipment.RowCount(); ++i) {
            if (!FieldEqualsNumber(equipment.Field(i, 1), category)) {
                continue;
            }
            std::string text(equipment.Name(i));
            // The label goes in front of the name only. Order and values stay the same, so a slot
            // selection still points at the same piece after the setting is switched.
            if (m_context.Settings().categoryLabels) {
                // Categories in the catalog start at 0 and the label list is asked from 1, hence
                // category + 1.
                text =
                    std::string(Game2CategoryLabel(Game2LabelList::Equipment, category + 1)) + text;
            }
            entries.push_back({text, LeadingInt(equipment.Field(i, 2))});
        }
    }
    FillSkillSelector();
}

void PartyCharacters::SettingsChanged() {
    BuildSelectors();
}

// Everything dropped here was read from the process being left. Its addresses mean nothing in the
// next one, so keeping them would send later writes to unrelated memory.
void PartyCharacters::Detached() {
    m_equipmentTable.Drop();
    m_skillTable.Drop();
    for (auto& nodes : m_starNodes) {
        nodes.reset();
    }
}

bool PartyCharacters::HasCachedTables() const {
    // A star position counts as cached once its optional is set, even if the node list inside it
    // is empty.
    return m_equipmentTable.IsFilled() || m_skillTable.IsFilled() ||
           std::any_of(m_starNodes.begin(), m_starNodes.end(),
                       [](const auto& nodes) { return nodes.has_value(); });
}

// Turns a selector position into a record address. The list is asked on each call, so callers hold
// the address only for the length of one operation.
Address PartyCharacters::CharacterRecord(int position) {
    const std::vector<Address> records = m_partyLists.CharacterRecords();
    if (position < 0 || position >= static_cast<int>(records.size())) {
        return static_cast<Address>(-1);  // reads there fail as every failed chain does
    }
    return records[static_cast<std::size_t>(position)];
}

// Follows the record's pointer at 0x568 to the hot spring data, and from its 0x1C to the timer.
// Callers must test the timer for 0 before using secondsLeft or writing through it, since the
// seconds are read without that check.
HotSpringState PartyCharacters::ReadHotSpring(Address record) {
    GameSession& game = m_context.session;
    HotSpringState state;
    state.record = game.ReadInt32(At(record, 0x568));
    state.timer = game.ReadInt32(At(game.ReadInt32(At(state.record, 0x1C)), 0));
    state.secondsLeft = game.ReadFloat(At(state.timer, 0x14));
    state.incense = game.ReadInt32(At(state.record, 0x2C));
    return state;
}

// Lists the skill nodes in the order the map walk yields them. Grid row n is element n - 1 of this
// list, and both ShowSkills and ChooseSkill depend on that.
std::vector<SkillSlot> PartyCharacters::ReadSkillSlots(Address record) {
    GameSession& game = m_context.session;
    const std::int32_t container = game.ReadInt32(At(record, 0x56C));
    // The count comes from game memory and may be garbage. It is capped at 200 here and raised to
    // at least 0 below, because a negative number cast to size_t would become an enormous walk
    // limit.
    const std::int32_t count = std::min(game.ReadInt32(At(container, 0x48)), kMaxSkillRows);
    std::vector<SkillSlot> slots;
    for (const Address node : game.WalkMap(At(game.ReadInt32(At(container, 0x44)), 0),
                                           static_cast<std::size_t>(std::max(count, 0)))) {
        slots.push_back({node, game.ReadInt32(At(node, kMapNodeKey))});
    }
    return slots;
}

// Collects a snapshot for the given position without touching the page's grids or selections, so
// it also serves characters other than the selected one. While detached it returns the default
// reading, with record 0 and empty lists.
CharacterReading PartyCharacters::ReadCharacter(int position) {
    GameSession& game = m_context.session;
    CharacterReading reading;
    if (!game.IsAttached()) {
        return reading;
    }
    reading.record = CharacterRecord(position);
    // The record holds four neighbouring pointers used in this class: 0x560 to the attributes and
    // names, 0x564 to the equipment slots, 0x568 to the hot spring and 0x56C to the skills.
    const std::int32_t data = game.ReadInt32(At(reading.record, 0x560));
    reading.idText = game.ReadTerminatedText(At(data, 0x24));
    reading.gameName = game.ReadGameText(At(game.ReadInt32(At(data, 0x08)), 0));
    for (int row = 1; row <= kAttributeRows; ++row) {
        AttributeValue& value = reading.attributes[static_cast<std::size_t>(row - 1)];
        value.isFloat = IsFloatAttributeRow(row);
        if (value.isFloat) {
            value.floatValue = game.ReadFloat(CharacterAttributeAddress(data, row));
        } else {
            value.intValue = game.ReadInt32(CharacterAttributeAddress(data, row));
        }
    }
    const std::int32_t slots = game.ReadInt32(At(reading.record, 0x564));
    for (int slot = 1; slot <= kEquipmentSlots; ++slot) {
        // The slot pointers start at offset 8 and are 4 bytes apart: slot 1 is at 8, slot 7 at 32.
        const std::int32_t piece = game.ReadInt32(At(slots, 4 * slot + 4));
        reading.pieces[static_cast<std::size_t>(slot - 1)] = piece;
        // An empty slot has no piece to read an id from, so its id is set to 0 without following
        // the null pointer.
        reading.pieceIds[static_cast<std::size_t>(slot - 1)] =
            piece == 0 ? 0 : game.ReadInt32(At(piece, 0x38));
    }
    reading.hotSpring = ReadHotSpring(reading.record);
    reading.skills = ReadSkillSlots(reading.record);
    reading.stars = ReadStarNodes(position, reading.record);
    return reading;
}

void PartyCharacters::SelectCharacter(int position) {
    // This must come first: the Show methods below ask the party lists for the selected character
    // and would otherwise display the previous one.
    m_partyLists.SelectCharacter(position);
    if (m_context.session.IsAttached()) {
        ShowAttributes();
        ShowStarNodes();
        ShowEquipment();
        if (m_refreshBasicValues) {
            m_refreshBasicValues();
        }
        ShowHotSpring();
        FillSkillSelector();
        ShowSkills();
    }
    m_context.feedback.PromptSound(1);
}

// --- Attributes ---

void PartyCharacters::ShowAttributes() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const Address record = CharacterRecord(m_partyLists.SelectedCharacter());
    const std::int32_t data = game.ReadInt32(At(record, 0x560));
    // Rows count from 1, as in the game address lookup, and the cell array from 0. The marker is
    // stored with the value because EditAttribute later picks the number type from it.
    for (int row = 1; row <= kAttributeRows; ++row) {
        AttributeCell& cell = attributes[static_cast<std::size_t>(row - 1)];
        cell.marker = AttributeMarker(row);
        AttributeValue value;
        value.isFloat = IsFloatAttributeRow(row);
        if (value.isFloat) {
            value.floatValue = game.ReadFloat(CharacterAttributeAddress(data, row));
        } else {
            value.intValue = game.ReadInt32(CharacterAttributeAddress(data, row));
        }
        cell.value = ValueText(value);
    }
}

void PartyCharacters::ShowAttributesIfEmpty() {
    // The first cell's marker stands for the whole grid, since ShowAttributes fills all rows
    // together. A filled grid is not read again, so it may be older than the game's values.
    if (attributes[0].marker.empty()) {
        ShowAttributes();
    }
}

void PartyCharacters::SelectAttributeCell(int row) {
    // The grid is loaded before the row is remembered, because EditAttribute needs the row's
    // marker to choose between an integer and a float.
    ShowAttributesIfEmpty();
    m_attributeRow = row;
}

// Writes to the row remembered by SelectAttributeCell. The initial row 0 is outside the valid
// range, so an edit without a preceding selection does nothing.
void PartyCharacters::EditAttribute(const std::string& text) {
    GameSession& game = m_context.session;
    const int row = m_attributeRow;
    if (!game.IsAttached() || row < 1 || row > kAttributeRows) {
        return;
    }
    AttributeCell& cell = attributes[static_cast<std::size_t>(row - 1)];
    cell.value = text;
    const Address record = CharacterRecord(m_partyLists.SelectedCharacter());
    const Address at = CharacterAttributeAddress(game.ReadInt32(At(record, 0x560)), row);
    // Marker "1" means the game keeps an integer here; any other text takes the float path.
    // Writing the wrong type would store a bit pattern that the game reads as a completely
    // different number.
    if (cell.marker == "1") {
        game.WriteInt32(at, LeadingInt(text));
    } else {
        game.WriteFloat(at, LeadingFloat(text));
    }
}

void PartyCharacters::SetBulkText(const std::string& text) {
    m_bulkText = text;
    // The item texts repeat the bulk text, so they are rebuilt together with it and the selector
    // shows the value that BulkSet will write.
    m_bulkItems = {Utf8ToGbk("基础属性＝") + text, Utf8ToGbk("特殊属性＝") + text};
}

void PartyCharacters::BulkSet(int item) {
    GameSession& game = m_context.session;
    if (!game.IsAttached() || (item != 0 && item != 1)) {
        return;
    }
    ShowAttributesIfEmpty();
    const Address record = CharacterRecord(m_partyLists.SelectedCharacter());
    const std::int32_t data = game.ReadInt32(At(record, 0x560));
    // Row 1 is in neither range: it holds the level, which RestoreBaseAttributes reads, and a bulk
    // value must not overwrite it.
    const int first = item == 0 ? 2 : 21;
    const int last = item == 0 ? 20 : kAttributeRows;
    for (int row = first; row <= last; ++row) {
        // Each range can mix both number types, so the type is decided row by row. With "9999.5" a
        // float row gets 9999.5 and an integer row 9999.
        if (IsFloatAttributeRow(row)) {
            game.WriteFloat(CharacterAttributeAddress(data, row), LeadingFloat(m_bulkText));
        } else {
            game.WriteInt32(CharacterAttributeAddress(data, row), TruncatedInt(m_bulkText));
        }
    }
    m_context.feedback.PromptSound(1);
}

// Looks up the catalog row for the character's id and level and copies its values into three
// groups of attributes. Both lookups finish before the first write, so a character or level the
// catalog lacks leaves the game unchanged.
void PartyCharacters::RestoreBaseAttributes() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    ShowAttributesIfEmpty();
    // The level is taken from the shown cell, not from memory, so a level just typed there counts.
    // Clamping keeps it inside one catalog block: "0" is treated as level 1.
    const int level = std::clamp(LeadingInt(attributes[0].value), 1, kLevelsPerBlock);
    const Address record = CharacterRecord(m_partyLists.SelectedCharacter());
    const std::int32_t data = game.ReadInt32(At(record, 0x560));
    const std::string idText = game.ReadTerminatedText(At(data, 0x24));
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::LevelAttribute);
    const std::optional<int> block = LevelCatalogBlock(catalog, idText);
    // A catalog without this level's row has nothing to restore from (no zeros written).
    const std::optional<std::size_t> row =
        block ? LevelCatalogRow(catalog, *block, level) : std::nullopt;
    if (!row) {
        m_context.feedback.Notice(Utf8ToGbk("无法恢复当前人物的属性"));
        return;
    }
    // Copies up to five consecutive catalog fields to consecutive rows. The group starting at row
    // 6 stops after three, so fields 3-5 go to rows 6-8 and rows 9 and 10 are left alone; fields
    // 6-10 go to rows 16-20.
    const auto write = [&](std::size_t firstField, int firstRow) {
        for (int k = 0; k < 5 && !(firstRow == 6 && k >= 3); ++k) {
            game.WriteInt32(CharacterAttributeAddress(data, firstRow + k),
                            LeadingInt(catalog.Field(*row, firstField + k)));
        }
    };
    write(3, 6);    // 精, 神, 气 -> 最大精, 最大神, 最大气
    write(6, 16);   // 攻 ... 术
    write(11, 26);  // 木 ... 水
    // Reading the grid again shows what the game now holds, including rows the restore did not
    // touch.
    ShowAttributes();
    m_context.feedback.PromptSound(1);
}

// --- Hot spring ---

void PartyCharacters::ShowHotSpring() {
    if (!m_context.session.IsAttached()) {
        return;
    }
    const HotSpringState state = ReadHotSpring(CharacterRecord(m_partyLists.SelectedCharacter()));
    // Without a timer there is no remaining time to read; the boxes show "-1" and the selector
    // goes to the expired entry at position 0.
    if (state.timer == 0) {
        m_incenseSelection = 0;
        hotSpringHours = hotSpringMinutes = hotSpringSeconds = "-1";
        return;
    }
    const TimeSplit left = SplitTime(WholeSeconds(state.secondsLeft));
    hotSpringHours = IntText(left.hours);
    hotSpringMinutes = IntText(left.minutes);
    hotSpringSeconds = IntText(left.seconds);
    m_incenseSelection = -1;  // an id the catalog does not list selects nothing
    for (std::size_t i = 0; i < m_incenseEntries.size(); ++i) {
        if (m_incenseEntries[i].value == state.incense) {
            m_incenseSelection = static_cast<int>(i);
            break;
        }
    }
}

void PartyCharacters::EditHotSpringTime(const std::string& hours, const std::string& minutes,
                                        const std::string& seconds) {
    // The typed texts are kept even when nothing can be written, so the boxes do not lose input
    // while detached or without a timer.
    hotSpringHours = hours;
    hotSpringMinutes = minutes;
    hotSpringSeconds = seconds;
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const HotSpringState state = ReadHotSpring(CharacterRecord(m_partyLists.SelectedCharacter()));
    if (state.timer == 0) {
        return;
    }
    // The parts are simply added up, with no limit of 59: 1, 2 and 5 give 3600 + 120 + 5 = 3725
    // seconds, and 0, 90 and 0 give 5400. The sum is made in double and narrowed to float once.
    const double total =
        LeadingDouble(hours) * 3600 + LeadingDouble(minutes) * 60 + LeadingDouble(seconds);
    game.WriteFloat(At(state.timer, 0x14), static_cast<float>(total));
}

void PartyCharacters::ChooseIncense(int position) {
    const SoundWhenDone sound(m_context.feedback);  // every choice ends with sound 1
    if (position < 0 || position >= static_cast<int>(m_incenseEntries.size())) {
        return;
    }
    m_incenseSelection = position;
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    // The expired entry cannot be applied to the game: it only raises the notice, and neither the
    // timer nor the incense id is written.
    if (position == 0) {
        m_context.feedback.Notice(Utf8ToGbk("温泉时效已过"));
        return;
    }
    const HotSpringState state = ReadHotSpring(CharacterRecord(m_partyLists.SelectedCharacter()));
    // Only the incense id is replaced, and only while a timer exists; the remaining time carries
    // on unchanged.
    if (state.timer != 0) {
        game.WriteInt32(At(state.record, 0x2C),
                        static_cast<std::int32_t>(m_incenseEntries[position].value));
    }
}

// --- Equipped pieces ---

const std::vector<SelectorEntry>& PartyCharacters::SlotEntries(int slot) const {
    // The function returns a reference, so an invalid slot needs an empty list that outlives the
    // call; a local one would dangle.
    static const std::vector<SelectorEntry> kNone;
    return ValidSlot(slot) ? m_slotEntries[static_cast<std::size_t>(slot - 1)] : kNone;
}

int PartyCharacters::SlotSelection(int slot) const {
    return ValidSlot(slot) ? m_slotSelections[static_cast<std::size_t>(slot - 1)] : -1;
}

void PartyCharacters::ShowEquipment() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const Address record = CharacterRecord(m_partyLists.SelectedCharacter());
    const std::int32_t slots = game.ReadInt32(At(record, 0x564));
    for (int slot = 1; slot <= kEquipmentSlots; ++slot) {
        int& selection = m_slotSelections[static_cast<std::size_t>(slot - 1)];
        const std::int32_t piece = game.ReadInt32(At(slots, 4 * slot + 4));
        if (piece == 0) {
            selection = -1;
            continue;
        }
        const std::int32_t id = game.ReadInt32(At(piece, 0x38));
        const std::vector<SelectorEntry>& entries = SlotEntries(slot);
        // The search starts at 1 because entry 0 is the choice that empties the slot and matches
        // no real piece.
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (entries[i].value == id) {
                selection = static_cast<int>(i);
                break;
            }
        }
    }
}

// Changes the kind of a piece already equipped; it cannot create one. Emptying a slot therefore
// cannot be undone here: the next choice finds no piece and only gives the notice.
void PartyCharacters::ChooseEquipment(int slot, int position) {
    const SoundWhenDone sound(m_context.feedback);  // every choice ends with sound 1
    GameSession& game = m_context.session;
    if (!game.IsAttached() || !ValidSlot(slot) || position < 0 ||
        position >= static_cast<int>(SlotEntries(slot).size())) {
        return;
    }
    const Address record = CharacterRecord(m_partyLists.SelectedCharacter());
    const Address slotAddress = At(game.ReadInt32(At(record, 0x564)), 4 * slot + 4);
    const std::int32_t piece = game.ReadInt32(slotAddress);
    int& selection = m_slotSelections[static_cast<std::size_t>(slot - 1)];
    if (piece == 0) {
        selection = -1;
        m_context.feedback.Notice(Utf8ToGbk("只能修改装备中的物品"));
        return;
    }
    if (position == 0) {
        // Only the pointer in the slot is cleared; the piece's own data is not written.
        game.WriteInt32(slotAddress, 0);
        selection = -1;
        return;
    }
    const std::int32_t id =
        static_cast<std::int32_t>(SlotEntries(slot)[static_cast<std::size_t>(position)].value);
    // The definition is looked up before anything is written. The piece stores its id and its
    // definition address side by side, and a failed lookup must not leave a new id next to the old
    // definition.
    const std::int64_t definition =
        m_equipmentTable.Definition(game, game.Attachment().equipmentTable, id);
    if (definition == -1) {
        return;  // the game's table does not know the piece
    }
    game.WriteInt32(At(piece, 0x38), id);
    game.WriteInt32(At(piece, 0x34), static_cast<std::int32_t>(definition));
    selection = position;
}

// --- Skills ---

void PartyCharacters::FillSkillSelector() {
    const Game2Catalog& skills = m_context.catalogs.Get(Game2CatalogKind::Skill);
    m_skillEntries.clear();
    for (std::size_t i = 0; i < skills.RowCount(); ++i) {
        // Rows whose field 1 is "0" are not offered as replacements. SkillName searches the whole
        // catalog, so a character who already has such a skill still sees its name.
        if (skills.Field(i, 1) != "0") {
            m_skillEntries.push_back({std::string(skills.Name(i)), LeadingInt(skills.Field(i, 2))});
        }
    }
}

std::string PartyCharacters::SkillName(std::int32_t id) const {
    if (id == 0) {
        return Utf8ToGbk("空白技能");
    }
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Skill);
    if (const auto found = catalog.FindByText(2, IntText(id))) {
        return std::string(catalog.Name(*found));
    }
    return Utf8ToGbk("未知技能");
}

void PartyCharacters::ShowSkills() {
    if (!m_context.session.IsAttached()) {
        return;
    }
    m_skillRows.clear();
    for (const SkillSlot& slot :
         ReadSkillSlots(CharacterRecord(m_partyLists.SelectedCharacter()))) {
        SkillRow row;
        row.id = IntText(slot.id);
        row.name = SkillName(slot.id);
        m_skillRows.push_back(row);
    }
}

void PartyCharacters::ClickSkillCell(int row, int column) {
    if (m_context.session.IsAttached()) {
        m_skillRow = row;
        m_skillColumn = column;
        // Resetting the selector hides it and sets its selection to -1, which remains if the
        // current skill is not among the offered entries.
        m_skillSelector = {};
        // The selector opens only on the name column, from row 4 on, and only for a row that is
        // filled. Rows 1-3 are fixed, as ChooseSkill enforces too.
        if (row >= 4 && column == 1 && row <= static_cast<int>(m_skillRows.size())) {
            m_skillSelector.visible = true;
            const std::int64_t id = LeadingInt(m_skillRows[static_cast<std::size_t>(row - 1)].id);
            for (std::size_t i = 0; i < m_skillEntries.size(); ++i) {
                if (m_skillEntries[i].value == id) {
                    m_skillSelector.selection = static_cast<int>(i);
                    break;
                }
            }
        }
    }
    SetBulkText(IntText(m_skillRow));
}

// Replaces the skill in the row remembered by ClickSkillCell. Before any click the row is 0, which
// matches neither branch, so nothing is written.
void PartyCharacters::ChooseSkill(int position) {
    const SoundWhenDone sound(m_context.feedback);  // every choice ends with sound 1
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        if (m_skillRow >= 1 && m_skillRow <= 3) {
            m_context.feedback.Notice(Utf8ToGbk("不能替换此技能"));
        } else if (m_skillRow >= 4 && position >= 0 &&
                   position < static_cast<int>(m_skillEntries.size())) {
            const SelectorEntry& entry = m_skillEntries[static_cast<std::size_t>(position)];
            const std::int32_t id = static_cast<std::int32_t>(entry.value);
            // The nodes are walked again instead of being kept from ShowSkills, so the write goes
            // to an address just read from the game.
            const std::vector<SkillSlot> slots =
                ReadSkillSlots(CharacterRecord(m_partyLists.SelectedCharacter()));
            const std::int64_t definition =
                m_skillTable.Definition(game, game.Attachment().skillTable, id);
            // Both conditions are checked before the first write: the game must know the skill,
            // and the remembered row must still exist in the list just read.
            if (definition != -1 && m_skillRow <= static_cast<int>(slots.size())) {
                const Address node = slots[static_cast<std::size_t>(m_skillRow - 1)].node;
                // The node's key is the skill id and its value the definition address. Both are
                // written in place, so the list keeps its length and only this pair changes.
                game.WriteInt32(At(node, kMapNodeKey), id);
                game.WriteInt32(At(node, kMapNodeValue), static_cast<std::int32_t>(definition));
                // The shown row is updated from the chosen entry without a new read. It has its
                // own bounds check because the grid may have been filled when the list was
                // shorter.
                if (m_skillRow <= static_cast<int>(m_skillRows.size())) {
                    m_skillRows[static_cast<std::size_t>(m_skillRow - 1)] = {IntText(id),
                                                                             entry.text};
                }
            }
        }
    }
    // The selector closes after every choice, including a refused one; the next click on a name
    // cell opens it again.
    m_skillSelector.visible = false;
}

}  // namespace tw
