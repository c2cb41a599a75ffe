// The pages "书信", "博物" and "成就" in the command-line tool: `show collections` and the
// collections.* steps (flag lists, achievements, compendium).

#include <array>

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"

namespace tw::emberlock {

namespace {

// Reads the list again before copying it, so the JSON shows the flags as they stand now and not as
// an earlier step left them. The list is taken by non-const reference because Read refreshes it in
// place.
Json FlagListJson(MemoryEditorCore& core, FlagList& list) {
    list.Read();
    Json entries = Json::array();
    for (const FlagListEntry& entry : list.Entries()) {
        entries.push_back(
            {{"id", entry.id}, {"name", DisplayJson(core, entry.text)}, {"ticked", entry.ticked}});
    }
    Json json = ObjectWithRoom(2);
    json["entries"] = std::move(entries);
    // The "counter" key is written only for lists whose member has a counter offset, so a reader
    // of the JSON must test for it. The box holds text, and LeadingInt makes it a number.
    if (list.Member().counterOffset) {
        json["counter"] = LeadingInt(list.counterBox);
    }
    return json;
}

// Gets the details by selecting the records one after another, because they come out of one shared
// set of boxes. The earlier filter and selection are not put back: afterwards filter 0 is in
// effect and the last record is the selected one, which matters to a later edit step.
Json AchievementsJson(MemoryEditorCore& core) {
    Achievements& achievements = core.collections.achievements;
    achievements.Read(0);
    Json records = Json::array();
    for (std::size_t i = 0; i < achievements.Entries().size(); ++i) {
        // Must come before the boxes are read; without it, each record would be given the same box
        // values.
        achievements.Select(i);
        // A reference to the shared boxes, not a copy, so the values have to go into the JSON
        // before the next Select.
        const AchievementBoxes& b = achievements.boxes;
        records.push_back({{"record", achievements.Entries()[i].record},
                           {"code", LeadingInt(b.code)},
                           {"name", DisplayJson(core, achievements.Entries()[i].text)},
                           {"currentCount", LeadingInt(b.currentCount)},
                           {"maximumCount", LeadingInt(b.maximumCount)},
                           {"score", LeadingInt(b.score)},
                           {"displayKind", b.displayKind},
                           {"category", b.category},
                           {"achieved", b.achieved},
                           {"address", b.address}});
    }
    Json json = ObjectWithRoom(2);
    // Taken once after the loop, since the total is a single box beside the per-record ones. With
    // no records it is whatever Read left there.
    json["totalScore"] = LeadingInt(achievements.boxes.totalScore);
    json["records"] = std::move(records);
    return json;
}

// Returns a bare array, unlike the object AchievementsJson returns, so a new value that belongs to
// the whole compendium would need a change of shape here.
Json CompendiumJson(MemoryEditorCore& core) {
    Compendium& compendium = core.collections.compendium;
    compendium.Read();
    Json records = Json::array();
    for (const CompendiumRecord& record : compendium.Records()) {
        records.push_back({{"id", record.id},
                           {"name", DisplayJson(core, record.text)},
                           {"category", record.category},
                           {"state", record.state},
                           {"captured", record.captured},
                           {"defeated", record.defeated}});
    }
    return records;
}

// The flag lists are keyed by their members' own keys, the same strings ListOf compares with. A
// key seen in this output can therefore be given as the "list" field of a step.
Json ShowCollections(MemoryEditorCore& core) {
    Json json = ObjectWithRoom(core.collections.flagLists.size() + 2);
    for (FlagList& list : core.collections.flagLists) {
        json[std::string(list.Member().key)] = FlagListJson(core, list);
    }
    json["achievements"] = AchievementsJson(core);
    json["compendium"] = CompendiumJson(core);
    return json;
}

// The flag list named by the step's "list" field.
FlagList* ListOf(MemoryEditorCore& core, const StepFields& f) {
    // The name has to match a member's key exactly, including case. The pointer returned refers to
    // the list inside core, so what a step does through it stays in effect for later steps.
    const std::string key = f.Text("list");
    for (FlagList& list : core.collections.flagLists) {
        if (list.Member().key == key) {
            return &list;
        }
    }
    // A null result means an unknown name. Callers have to test for it before using the pointer
    // and answer with kUnknownList.
    return nullptr;
}

// Shared by the steps that take a "list" field. The names are written out by hand, so they have to
// be changed together with the flag lists' keys.
const StepError kUnknownList{"list must be letters, chivalry, entries or mirror_flowers"};

std::optional<StepError> ReadList(MemoryEditorCore& core, const StepFields& f) {
    FlagList* list = ListOf(core, f);
    if (list == nullptr) {
        return kUnknownList;
    }
    list->Read();
    return std::nullopt;
}

// Runs one entry of the chosen list's bulk menu. The list is resolved first because the number of
// bulk items is taken from its member and may differ between lists.
std::optional<StepError> BulkList(MemoryEditorCore& core, const StepFields& f) {
    FlagList* list = ListOf(core, f);
    if (list == nullptr) {
        return kUnknownList;
    }
    // The size is made signed before 1 is taken off. Three bulk items give 2 as the highest index;
    // none gives -1, which leaves no valid item, where unsigned arithmetic would wrap to a huge
    // number.
    const std::int64_t last = static_cast<std::int64_t>(list->Member().bulk.size()) - 1;
    if (std::optional<StepError> error = InRange(f.Int("item"), 0, last, "item")) {
        return error;
    }
    // The cast to an unsigned index relies on the range check above, as a negative item would
    // become a huge index.
    list->BulkSet(static_cast<std::size_t>(f.Int("item")));
    return std::nullopt;
}

// Sets a flag to the state the step asks for, rather than flipping it, so running the same step
// twice asks for the same state both times.
std::optional<StepError> Toggle(MemoryEditorCore& core, const StepFields& f) {
    FlagList* list = ListOf(core, f);
    if (list == nullptr) {
        return kUnknownList;
    }
    if (std::optional<StepError> error = InRange(f.Int("ticked"), 0, 1, "ticked")) {
        return error;
    }
    // Stays empty when the step gives no position. ToggleRecord then receives "nothing selected",
    // which is different from position 0, the first entry.
    std::optional<std::size_t> selected;
    if (f.Has("position")) {
        // Refused before the cast below, which would turn -1 into the largest std::size_t.
        if (f.Int("position") < 0) {
            return StepError{"position must be 0 or more"};
        }
        selected = static_cast<std::size_t>(f.Int("position"));
    }
    list->ToggleRecord(selected, f.Int("ticked") == 1);
    return std::nullopt;
}

// Works on one fixed list chosen by its id, so the step needs no "list" field and cannot fail on
// an unknown name.
std::optional<StepError> ChivalryCounter(MemoryEditorCore& core, const StepFields& f) {
    core.collections.List(CollectionListId::Chivalry).WriteCounter(f.Text("text"));
    return std::nullopt;
}

// The filter may be left out and then counts as 0. That default is written both in the check and
// in the call, and the two must stay equal or the value checked would not be the value used.
std::optional<StepError> AchievementsRead(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t last = static_cast<std::int64_t>(kAchievementFilterCount) - 1;
    if (std::optional<StepError> error = InRange(f.Int("filter", 0), 0, last, "filter")) {
        return error;
    }
    core.collections.achievements.Read(static_cast<std::size_t>(f.Int("filter", 0)));
    return std::nullopt;
}

// The position counts within the entries as last read, not within the game's whole set, so the
// same number can mean another record after a read with another filter. With no entries the upper
// bound is -1 and no position fits.
std::optional<StepError> AchievementSelect(MemoryEditorCore& core, const StepFields& f) {
    Achievements& achievements = core.collections.achievements;
    const std::int64_t size = static_cast<std::int64_t>(achievements.Entries().size());
    if (std::optional<StepError> error = InRange(f.Int("position"), 0, size - 1, "position")) {
        return error;
    }
    achievements.Select(static_cast<std::size_t>(f.Int("position")));
    return std::nullopt;
}

// The step carries no position: what it edits depends on the state that earlier achievements_read
// and achievement_select steps left in the shared object. A script should therefore read, select
// and then edit.
std::optional<StepError> AchievementEdit(MemoryEditorCore& core, const StepFields& f) {
    Achievements& achievements = core.collections.achievements;
    const std::string field = f.Text("field");
    const std::string text = f.Text("text");
    // The code and the total score have methods of their own, while the other three fields share
    // EditBox and differ only in the box they name.
    if (field == "code") {
        achievements.EditCode(text);
    } else if (field == "current_count") {
        achievements.EditBox(AchievementBox::CurrentCount, text);
    } else if (field == "maximum_count") {
        achievements.EditBox(AchievementBox::MaximumCount, text);
    } else if (field == "score") {
        achievements.EditBox(AchievementBox::Score, text);
    } else if (field == "total_score") {
        achievements.EditTotalScore(text);
    } else {
        // No edit method has been called on this path, so a misspelt field name changes nothing.
        return StepError{"field must be code, current_count, maximum_count, score or total_score"};
    }
    return std::nullopt;
}

// Starts from the values for display_kind and changes only what differs for the other two fields,
// then makes one range check and one call for whichever was chosen.
std::optional<StepError> AchievementChoose(MemoryEditorCore& core, const StepFields& f) {
    const std::string field = f.Text("field");
    AchievementChoice choice = AchievementChoice::DisplayKind;
    // The highest position allowed, inclusive. With 1, display_kind and achieved accept 0 and 1;
    // category raises it to 4 and accepts 0 to 4, so position 3 passes for category but is refused
    // for achieved.
    std::int64_t last = 1;
    if (field == "category") {
        choice = AchievementChoice::Category;
        last = 4;
    } else if (field == "achieved") {
        // The limit of 1 set above already fits this field, so only the choice changes.
        choice = AchievementChoice::Achieved;
    } else if (field != "display_kind") {
        return StepError{"field must be display_kind, category or achieved"};
    }
    if (std::optional<StepError> error = InRange(f.Int("position"), 0, last, "position")) {
        return error;
    }
    core.collections.achievements.Choose(choice, static_cast<std::size_t>(f.Int("position")));
    return std::nullopt;
}

std::optional<StepError> AchievementsBulk(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t last = static_cast<std::int64_t>(kAchievementBulkCount) - 1;
    if (std::optional<StepError> error = InRange(f.Int("item"), 0, last, "item")) {
        return error;
    }
    Achievements& achievements = core.collections.achievements;
    // Bulk receives only the item, so the value has to be in its box first. When the step gives
    // none, the box's present text is written back and the value of an earlier step is used again.
    // A refused item returns before this line and leaves the box alone.
    achievements.boxes.bulkValue = f.Text("value", achievements.boxes.bulkValue);
    achievements.Bulk(static_cast<std::size_t>(f.Int("item")));
    return std::nullopt;
}

std::optional<StepError> CompendiumRead(MemoryEditorCore& core, const StepFields&) {
    core.collections.compendium.Read();
    return std::nullopt;
}

// Besides being a step, this is called by CompendiumAdd and CompendiumBulk with their own fields,
// so the field must be named "category" in those steps too. They test for its presence first,
// because it is read here without a default.
std::optional<StepError> CompendiumCategory(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t last = static_cast<std::int64_t>(kMonsterFilterCount) - 1;
    if (std::optional<StepError> error = InRange(f.Int("category"), 0, last, "category")) {
        return error;
    }
    core.collections.compendium.SelectCategory(static_cast<std::size_t>(f.Int("category")));
    return std::nullopt;
}

// The count boxes "古剑贰图鉴编辑框3" and "古剑贰图鉴编辑框4", when given.
void TakeCountBoxes(Compendium& compendium, const StepFields& f) {
    // A count that is left out falls back to the box's present text, so a step that gives only
    // "capture" keeps the earlier "defeat" value.
    compendium.boxes.addCaptured = f.Text("capture", compendium.boxes.addCaptured);
    compendium.boxes.addDefeated = f.Text("defeat", compendium.boxes.addDefeated);
}

// Appends the checked numbers to rows in the order given, keeping duplicates. After an error rows
// may be partly filled: 0, 2, -1 leaves 0 and 2 in it, so callers return at once and do not use
// it.
std::optional<StepError> Rows(const StepFields& f, std::string_view name,
                              std::vector<std::size_t>& rows) {
    for (const std::int64_t row : f.IntList(name)) {
        if (row < 0) {
            return StepError{std::string(name) + " must be 0 or more"};
        }
        rows.push_back(static_cast<std::size_t>(row));
    }
    return std::nullopt;
}

// The category goes first, so the positions are checked against the candidate list as it stands
// after that selection. A category accepted here stays selected even when a position is refused
// afterwards.
std::optional<StepError> CompendiumAdd(MemoryEditorCore& core, const StepFields& f) {
    Compendium& compendium = core.collections.compendium;
    if (f.Has("category")) {
        if (std::optional<StepError> error = CompendiumCategory(core, f)) {
            return error;
        }
    }
    std::vector<std::size_t> positions;
    if (std::optional<StepError> error = Rows(f, "positions", positions)) {
        return error;
    }
    // The whole list is checked before anything is added, so one bad position means that none is
    // added. With 5 candidates, positions 1 and 5 are refused together because 5 is one past the
    // last.
    for (const std::size_t position : positions) {
        if (position >= compendium.Candidates().size()) {
            return StepError{"the candidate list has no position " + std::to_string(position)};
        }
    }
    // AddCandidates is given positions only, so the counts have to be in their boxes before the
    // call.
    TakeCountBoxes(compendium, f);
    compendium.AddCandidates(positions);
    return std::nullopt;
}

// The item is checked before the category and the count boxes are touched, so a wrong item leaves
// the page's state as it was.
std::optional<StepError> CompendiumBulk(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t last = static_cast<std::int64_t>(kCompendiumBulkCount) - 1;
    if (std::optional<StepError> error = InRange(f.Int("item"), 0, last, "item")) {
        return error;
    }
    if (f.Has("category")) {
        if (std::optional<StepError> error = CompendiumCategory(core, f)) {
            return error;
        }
    }
    Compendium& compendium = core.collections.compendium;
    TakeCountBoxes(compendium, f);
    compendium.Bulk(static_cast<std::size_t>(f.Int("item")));
    return std::nullopt;
}

// Sets the state of the selected rows. SetRecordState gets only the item, so the rows reach it
// through the compendium's own selection.
std::optional<StepError> CompendiumState(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t last = static_cast<std::int64_t>(kCompendiumStateCount) - 1;
    if (std::optional<StepError> error = InRange(f.Int("item"), 0, last, "item")) {
        return error;
    }
    Compendium& compendium = core.collections.compendium;
    // Without "rows" the selection left by an earlier step is used. An empty list is not the same
    // as leaving the field out: it still goes to SelectRows, with no rows in it.
    if (f.Has("rows")) {
        std::vector<std::size_t> rows;
        if (std::optional<StepError> error = Rows(f, "rows", rows)) {
            return error;
        }
        compendium.SelectRows(rows);
    }
    compendium.SetRecordState(static_cast<std::size_t>(f.Int("item")));
    return std::nullopt;
}

// Hands the rows straight to Activate instead of making them the selection first, as
// CompendiumState does.
std::optional<StepError> CompendiumActivate(MemoryEditorCore& core, const StepFields& f) {
    std::vector<std::size_t> rows;
    if (std::optional<StepError> error = Rows(f, "rows", rows)) {
        return error;
    }
    core.collections.compendium.Activate(rows);
    return std::nullopt;
}

// Uses the same field names as CompendiumAdd and CompendiumBulk but for another purpose: there
// they fill the boxes for adding, here they go to the edit methods. Each count is handled by
// itself, and with neither given the step succeeds without doing anything.
std::optional<StepError> CompendiumCounts(MemoryEditorCore& core, const StepFields& f) {
    Compendium& compendium = core.collections.compendium;
    if (f.Has("capture")) {
        compendium.EditCaptured(f.Text("capture"));
    }
    if (f.Has("defeat")) {
        compendium.EditDefeated(f.Text("defeat"));
    }
    return std::nullopt;
}

constexpr FieldSpec kList{"list", FieldType::Text};
constexpr FieldSpec kItem{"item", FieldType::Int};
constexpr FieldSpec kText{"text", FieldType::Text};
// The false marks a field that may be left out. Code that reads such a field has to test Has or
// supply a default.
constexpr FieldSpec kCapture{"capture", FieldType::Text, false};
constexpr FieldSpec kDefeat{"defeat", FieldType::Text, false};
// Optional for the add and bulk steps. The compendium_category step spells out its own required
// version, because its function reads the value unconditionally.
constexpr FieldSpec kCategory{"category", FieldType::Int, false};

}  // namespace

std::vector<ShowGroup> CollectionShowGroups() {
    return {{"collections", ShowCollections}};
}

// Ties each step name to its fields and its function. A function that reads a field without Has or
// a default depends on that field being required here, so the two must be changed together.
std::vector<StepDefinition> CollectionSteps() {
    return {
        {"collections.read", {kList}, ReadList},
        {"collections.bulk", {kList, kItem}, BulkList},
        {"collections.toggle",
         {kList, {"position", FieldType::Int, false}, {"ticked", FieldType::Int}},
         Toggle},
        {"collections.chivalry_counter", {kText}, ChivalryCounter},
        {"collections.achievements_read", {{"filter", FieldType::Int, false}}, AchievementsRead},
        {"collections.achievement_select", {{"position", FieldType::Int}}, AchievementSelect},
        {"collections.achievement_edit", {{"field", FieldType::Text}, kText}, AchievementEdit},
        {"collections.achievement_choose",
         {{"field", FieldType::Text}, {"position", FieldType::Int}},
         AchievementChoose},
        {"collections.achievements_bulk",
         {kItem, {"value", FieldType::Text, false}},
         AchievementsBulk},
        {"collections.compendium_read", {}, CompendiumRead},
        {"collections.compendium_category", {{"category", FieldType::Int}}, CompendiumCategory},
        {"collections.compendium_add",
         {kCategory, {"positions", FieldType::IntList}, kCapture, kDefeat},
         CompendiumAdd},
        {"collections.compendium_bulk", {kItem, kCategory, kCapture, kDefeat}, CompendiumBulk},
        {"collections.compendium_state",
         {kItem, {"rows", FieldType::IntList, false}},
         CompendiumState},
        {"collections.compendium_activate", {{"rows", FieldType::IntList}}, CompendiumActivate},
        {"collections.compendium_counts", {kCapture, kDefeat}, CompendiumCounts},
    };
}

}  // namespace tw::emberlock
