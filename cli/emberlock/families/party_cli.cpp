// The party pages in the command-line tool: `show party`, `show levels` and the party.*
// steps (attributes, star nodes, hot spring, equipped pieces, skills, level-up tables).

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/catalogs/character_names.hpp"

namespace tw::emberlock {

namespace {

// Turns one finished reading into JSON. The party object is needed only to look up skill and star
// names; the values come from the reading.
Json CharacterJson(MemoryEditorCore& core, const CharacterReading& reading) {
    PartyCharacters& party = core.partyCharacters;
    Json json = ObjectWithRoom(8);
    json["id"] = DisplayJson(core, reading.idText);
    json["gameName"] = DisplayJson(core, reading.gameName);
    // Looked up from the id in the built-in table, whereas "gameName" is the name carried by the
    // reading itself. The two are reported side by side and may differ.
    json["name"] = DisplayJson(core, BuiltInCharacterName(reading.idText));
    Json attributes = Json::array();
    for (const AttributeValue& value : reading.attributes) {
        // isFloat decides which of the two value members is used, so an attribute keeps its own
        // number type in the output.
        attributes.push_back(value.isFloat ? FloatJson(value.floatValue) : Json(value.intValue));
    }
    json["attributes"] = std::move(attributes);
    Json equipment = Json::array();
    for (std::size_t slot = 0; slot < reading.pieces.size(); ++slot) {
        // A piece of 0 marks an empty slot. It is written as null rather than skipped, so later
        // pieces keep their index.
        equipment.push_back(reading.pieces[slot] == 0 ? Json(nullptr)
                                                      : Json(reading.pieceIds[slot]));
    }
    json["equipment"] = std::move(equipment);
    const HotSpringState& spring = reading.hotSpring;
    // A timer of 0 gives null for the whole hot spring, so a reader can tell it from a running
    // timer with no time left.
    if (spring.timer == 0) {
        json["hotSpring"] = nullptr;
    } else {
        // The remaining time is made whole seconds first and then split: 3725 seconds becomes 1
        // hour, 2 minutes and 5 seconds.
        const TimeSplit left = SplitTime(WholeSeconds(spring.secondsLeft));
        json["hotSpring"] = {{"hours", left.hours},
                             {"minutes", left.minutes},
                             {"seconds", left.seconds},
                             {"incense", spring.incense}};
    }
    Json skills = Json::array();
    for (const SkillSlot& slot : reading.skills) {
        skills.push_back({{"id", slot.id}, {"name", DisplayJson(core, party.SkillName(slot.id))}});
    }
    json["skills"] = std::move(skills);
    Json stars = Json::array();
    for (const StarNodeState& node : reading.stars) {
        // A star's name depends on the character as well as the node, so the lookup takes both
        // ids.
        stars.push_back({{"id", node.id},
                         {"state", node.state},
                         {"element", node.element},
                         {"name", DisplayJson(core, party.StarName(reading.idText, node.id))}});
    }
    json["stars"] = std::move(stars);
    return json;
}

Json ShowParty(MemoryEditorCore& core) {
    Json json = ObjectWithRoom(2);
    // Star points are one value for the whole party, so they are read once here and not for each
    // character.
    json["starPoints"] =
        core.session.ReadInt32(At(core.session.Attachment().starPointerAddress, 0));
    Json characters = Json::array();
    // The array follows the order of Characters(), the list that Select checks against. A
    // character's index in this output is therefore the "character" value for the attribute, star,
    // equipment and skill steps.
    const int count = static_cast<int>(core.partyLists.Characters().size());
    for (int position = 0; position < count; ++position) {
        characters.push_back(CharacterJson(core, core.partyCharacters.ReadCharacter(position)));
    }
    json["characters"] = std::move(characters);
    return json;
}

// Collects every character's level-up table by moving the page's selection along the list, because
// LevelEntries() and Grid() answer only for the selected character.
Json ShowLevels(MemoryEditorCore& core) {
    LevelUpTables& levels = core.levelUpTables;
    const std::vector<SelectorEntry> entries = core.partyLists.LevelUpCharacters();
    // Remembered before the loop changes it, so that showing the tables does not move the user's
    // selection.
    const int selected = core.partyLists.SelectedLevelUpCharacter();
    Json characters = Json::array();
    for (std::size_t position = 0; position < entries.size(); ++position) {
        levels.SelectCharacter(static_cast<int>(position));
        Json character;
        // The id is written as text, as the ids in `show party` are.
        character["id"] = std::to_string(entries[position].value);
        if (levels.LevelEntries().empty()) {
            character["levels"] = nullptr;  // no level-up table carries its id
        } else {
            Json rows = Json::array();
            for (const auto& row : levels.Grid()) {
                Json values = Json::array();
                for (const std::string& text : row) {
                    // Grid cells are text, as the page displays them, and become numbers here.
                    values.push_back(LeadingInt(text));
                }
                rows.push_back(std::move(values));
            }
            character["levels"] = std::move(rows);
        }
        characters.push_back(std::move(character));
    }
    // A negative position means no character was selected before the loop, so there is none to go
    // back to.
    if (selected >= 0) {
        levels.SelectCharacter(selected);
    }
    return {{"characters", std::move(characters)}};
}

// Both ends are allowed, and the message names them: a row of 69 against 1-68 gives "row must be
// 1-68". When high is below low, as with 0 to -1 for an empty list, every value is refused.
std::optional<StepError> Range(std::string_view field, std::int64_t value, std::int64_t low,
                               std::int64_t high) {
    if (value < low || value > high) {
        return StepError{std::string(field) + " must be " + std::to_string(low) + "-" +
                         std::to_string(high)};
    }
    return std::nullopt;
}

// Selects the character of the attribute page (the step's "character" position).
std::optional<StepError> Select(MemoryEditorCore& core, const StepFields& f) {
    // The size is made signed before 1 is subtracted. An empty list then gives an upper end of -1,
    // which refuses every position; an unsigned size would wrap to a huge number.
    const std::int64_t count = static_cast<std::int64_t>(core.partyLists.Characters().size());
    if (auto error = Range("character", f.Int("character"), 0, count - 1)) {
        return error;
    }
    core.partyCharacters.SelectCharacter(static_cast<int>(f.Int("character")));
    return std::nullopt;
}

// Selects the character of the level-up page.
std::optional<StepError> SelectLevels(MemoryEditorCore& core, const StepFields& f) {
    // Counts a different list from the one Select uses, so the same position need not mean the
    // same character on both pages.
    const std::int64_t count =
        static_cast<std::int64_t>(core.partyLists.LevelUpCharacters().size());
    if (auto error = Range("character", f.Int("character"), 0, count - 1)) {
        return error;
    }
    core.levelUpTables.SelectCharacter(static_cast<int>(f.Int("character")));
    return std::nullopt;
}

// The row is checked before the character is selected, so a bad row leaves the page as it was.
// EditAttribute on the page object takes only text, which is why the cell has to be selected
// before it.
std::optional<StepError> EditAttribute(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = Range("row", f.Int("row"), 1, 68)) {
        return error;
    }
    if (auto error = Select(core, f)) {
        return error;
    }
    core.partyCharacters.SelectAttributeCell(static_cast<int>(f.Int("row")));
    core.partyCharacters.EditAttribute(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> BulkSet(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = Range("item", f.Int("item"), 0, 1)) {
        return error;
    }
    if (auto error = Select(core, f)) {
        return error;
    }
    // The page's bulk set receives only the item number and takes its value from this text, so the
    // text is set first.
    core.partyCharacters.SetBulkText(f.Text("value"));
    core.partyCharacters.BulkSet(static_cast<int>(f.Int("item")));
    return std::nullopt;
}

std::optional<StepError> RestoreBase(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = Select(core, f)) {
        return error;
    }
    core.partyCharacters.RestoreBaseAttributes();
    return std::nullopt;
}

// Shared body of the two star steps. Column 1 changes the state and column 2 the element;
// lastPosition is the highest position that the chosen column's list accepts.
std::optional<StepError> StarChoice(MemoryEditorCore& core, const StepFields& f, int column,
                                    std::int64_t lastPosition) {
    if (auto error = Range("position", f.Int("position"), 0, lastPosition)) {
        return error;
    }
    if (auto error = Select(core, f)) {
        return error;
    }
    PartyCharacters& party = core.partyCharacters;
    // Counted after the selection, since the star rows belong to the selected character. One row
    // more than StarRows() holds is accepted: with 5 rows, 1-6 pass.
    const std::int64_t rows = static_cast<std::int64_t>(party.StarRows().size()) + 1;
    if (auto error = Range("row", f.Int("row"), 1, rows)) {
        return error;
    }
    // The click fixes which row and column the choice applies to. ChooseStarState and
    // ChooseStarElement receive only a position, so the click must come first.
    party.ClickStarCell(static_cast<int>(f.Int("row")), column);
    if (column == 1) {
        party.ChooseStarState(static_cast<int>(f.Int("position")));
    } else {
        party.ChooseStarElement(static_cast<int>(f.Int("position")));
    }
    return std::nullopt;
}

std::optional<StepError> StarState(MemoryEditorCore& core, const StepFields& f) {
    // The state list takes positions 0-9.
    return StarChoice(core, f, 1, 9);
}

std::optional<StepError> StarElement(MemoryEditorCore& core, const StepFields& f) {
    // The element list takes positions 0-11.
    return StarChoice(core, f, 2, 11);
}

// No character is selected, because the points belong to the whole party.
std::optional<StepError> StarPoints(MemoryEditorCore& core, const StepFields& f) {
    core.partyCharacters.EditStarPoints(f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> HotSpringTime(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = Select(core, f)) {
        return error;
    }
    // The three parts are passed on as typed, without a range check in this step.
    core.partyCharacters.EditHotSpringTime(f.Text("hours"), f.Text("minutes"), f.Text("seconds"));
    return std::nullopt;
}

// The incense list is counted before the character is selected, so a bad position is refused
// without moving the selection.
std::optional<StepError> Incense(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t count =
        static_cast<std::int64_t>(core.partyCharacters.IncenseEntries().size());
    if (auto error = Range("position", f.Int("position"), 0, count - 1)) {
        return error;
    }
    if (auto error = Select(core, f)) {
        return error;
    }
    core.partyCharacters.ChooseIncense(static_cast<int>(f.Int("position")));
    return std::nullopt;
}

std::optional<StepError> EquipChoose(MemoryEditorCore& core, const StepFields& f) {
    // The slot must pass before SlotEntries() is asked for its list. Slots count from 1, while
    // positions in a slot's list count from 0.
    if (auto error = Range("slot", f.Int("slot"), 1, kEquipmentSlots)) {
        return error;
    }
    const int slot = static_cast<int>(f.Int("slot"));
    // Each slot has its own list of choices, so the upper end for "position" depends on the slot
    // given.
    const std::int64_t count =
        static_cast<std::int64_t>(core.partyCharacters.SlotEntries(slot).size());
    if (auto error = Range("position", f.Int("position"), 0, count - 1)) {
        return error;
    }
    if (auto error = Select(core, f)) {
        return error;
    }
    core.partyCharacters.ChooseEquipment(slot, static_cast<int>(f.Int("position")));
    return std::nullopt;
}

// The position is checked before the selection and the row after it, because SkillRows() depends
// on the selected character while the entries are counted without one.
std::optional<StepError> SkillChoose(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t entries =
        static_cast<std::int64_t>(core.partyCharacters.SkillEntries().size());
    if (auto error = Range("position", f.Int("position"), 0, entries - 1)) {
        return error;
    }
    if (auto error = Select(core, f)) {
        return error;
    }
    PartyCharacters& party = core.partyCharacters;
    const std::int64_t rows = static_cast<std::int64_t>(party.SkillRows().size());
    if (auto error = Range("row", f.Int("row"), 1, rows)) {
        return error;
    }
    // Selects the skill cell that ChooseSkill then fills; only column 1 is used. Unlike the star
    // rows, no row past the last one is accepted.
    party.ClickSkillCell(static_cast<int>(f.Int("row")), 1);
    party.ChooseSkill(static_cast<int>(f.Int("position")));
    return std::nullopt;
}

std::optional<StepError> LevelCell(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = SelectLevels(core, f)) {
        return error;
    }
    // The grid belongs to the character just selected. If it is empty the upper end is 0, so every
    // row is refused before any cell is touched.
    const std::int64_t rows = static_cast<std::int64_t>(core.levelUpTables.Grid().size());
    if (auto error = Range("row", f.Int("row"), 1, rows)) {
        return error;
    }
    if (auto error = Range("column", f.Int("column"), 1, kLevelColumns)) {
        return error;
    }
    core.levelUpTables.SelectCell(static_cast<int>(f.Int("row")),
                                  static_cast<int>(f.Int("column")));
    core.levelUpTables.EditCell(f.Text("text"));
    return std::nullopt;
}

// Selects the character, the level (0: all) and the column (0: all) of a level step.
std::optional<StepError> LevelChoice(MemoryEditorCore& core, const StepFields& f) {
    // The character comes first because the level list below is that of the selected character.
    if (auto error = SelectLevels(core, f)) {
        return error;
    }
    LevelUpTables& levels = core.levelUpTables;
    const std::int64_t levelCount = static_cast<std::int64_t>(levels.LevelEntries().size());
    if (levelCount > 0) {
        // Position 0 stands for all levels and is counted among the entries, so a list of 4
        // entries takes levels 0-3.
        if (auto error = Range("level", f.Int("level"), 0, levelCount - 1)) {
            return error;
        }
    }
    // Starts at 0 for all columns, whereas LevelCell starts at 1 because it edits a single cell.
    if (auto error = Range("column", f.Int("column"), 0, kLevelColumns)) {
        return error;
    }
    levels.SelectLevel(static_cast<int>(f.Int("level")));
    levels.SelectColumn(static_cast<int>(f.Int("column")));
    return std::nullopt;
}

std::optional<StepError> LevelBulkSet(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = LevelChoice(core, f)) {
        return error;
    }
    // BulkSet() takes no arguments. It works from the character, level and column that LevelChoice
    // selected and from this text, so all of them must be in place first.
    core.levelUpTables.SetValueText(f.Text("value"));
    core.levelUpTables.BulkSet();
    return std::nullopt;
}

// Uses the same selection as the bulk set, so level 0 with column 0 covers the character's whole
// table. It needs no value text.
std::optional<StepError> LevelRestore(MemoryEditorCore& core, const StepFields& f) {
    if (auto error = LevelChoice(core, f)) {
        return error;
    }
    core.levelUpTables.RestoreLevelValues();
    return std::nullopt;
}

// Field specifications shared by several steps. The strings are the keys the handlers look up, so
// renaming one means changing the handlers as well.
constexpr FieldSpec kCharacter{"character", FieldType::Int};
constexpr FieldSpec kRow{"row", FieldType::Int};
constexpr FieldSpec kColumn{"column", FieldType::Int};
constexpr FieldSpec kPosition{"position", FieldType::Int};
constexpr FieldSpec kText{"text", FieldType::Text};

}  // namespace

std::vector<ShowGroup> PartyShowGroups() {
    return {{"party", ShowParty}, {"levels", ShowLevels}};
}

// Binds each step name to its fields and handler. The handlers read these fields without a
// fallback, so none is marked optional. "character" is a position in the level-up list for the
// party.level_* steps and in the party list for the others.
std::vector<StepDefinition> PartySteps() {
    return {
        {"party.select", {kCharacter}, Select},
        {"party.edit_attribute", {kCharacter, kRow, kText}, EditAttribute},
        {"party.bulk_set",
         {kCharacter, {"item", FieldType::Int}, {"value", FieldType::Text}},
         BulkSet},
        {"party.restore_base", {kCharacter}, RestoreBase},
        {"party.star_state", {kCharacter, kRow, kPosition}, StarState},
        {"party.star_element", {kCharacter, kRow, kPosition}, StarElement},
        {"party.star_points", {kText}, StarPoints},
        {"party.hot_spring_time",
         {kCharacter,
          {"hours", FieldType::Text},
          {"minutes", FieldType::Text},
          {"seconds", FieldType::Text}},
         HotSpringTime},
        {"party.incense", {kCharacter, kPosition}, Incense},
        {"party.equip_choose", {kCharacter, {"slot", FieldType::Int}, kPosition}, EquipChoose},
        {"party.skill_choose", {kCharacter, kRow, kPosition}, SkillChoose},
        {"party.level_select", {kCharacter}, SelectLevels},
        {"party.level_cell", {kCharacter, kRow, kColumn, kText}, LevelCell},
        {"party.level_bulk_set",
         {kCharacter, {"level", FieldType::Int}, kColumn, {"value", FieldType::Text}},
         LevelBulkSet},
        {"party.level_restore", {kCharacter, {"level", FieldType::Int}, kColumn}, LevelRestore},
    };
}

}  // namespace tw::emberlock
