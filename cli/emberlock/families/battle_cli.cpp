// The page "战斗" and the maze ratings in the command-line tool: `show battle`, `show maze`,
// the battle.* and maze.* steps and the targets of the locks battle-1 ... battle-8.

#include <cstdlib>

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"

namespace tw::emberlock {

namespace {

// A grid value as JSON: an integer row ("1") as an integer, any other as a float.
Json GridValueJson(const std::string& marker, const std::string& text) {
    // Marker "1" with text "25" gives the integer 25; with another marker "0.5" is read as a
    // float. Text that does not start with a number yields 0 from strtof.
    if (marker == "1") {
        return LeadingInt(text);
    }
    return FloatJson(std::strtof(text.c_str(), nullptr));
}

Json GridValues(const std::vector<BattleGridRow>& grid) {
    Json values = Json::array();
    for (const BattleGridRow& row : grid) {
        values.push_back(GridValueJson(row.marker, row.value));
    }
    return values;
}

// The fighters of view 0 or 1, each shown in turn as the window shows the chosen fighter.
Json Fighters(MemoryEditorCore& core, int view, const std::vector<BattleGridRow>& comboRows) {
    BattleValues& battle = core.battleValues;
    Json fighters = Json::array();
    // Must come before Fighters(), which belongs to the view being shown. Each SelectFighter in
    // the loop then refills Grid() with that fighter's attributes.
    battle.ShowBattleView(view);
    for (std::size_t i = 0; i < battle.Fighters().size(); ++i) {
        battle.SelectFighter(static_cast<int>(i));
        const SelectorEntry& entry = battle.Fighters()[i];
        Json fighter;
        fighter["id"] = entry.value;
        fighter["name"] = DisplayJson(core, entry.text);
        if (view == kOurSideView) {
            // Combo rows are matched to fighters by position, not by id. A fighter beyond the last
            // row gets null, so a shorter combo grid does not break the output.
            fighter["combo"] = i < comboRows.size() ? Json(LeadingInt(comboRows[i].value)) : Json();
        }
        fighter["attributes"] = GridValues(battle.Grid());
        fighters.push_back(std::move(fighter));
    }
    return fighters;
}

// Moves the shared battle view through all its pages and reads the grid after each switch. It ends
// on the loot view and does not go back to the view shown before.
Json ShowBattle(MemoryEditorCore& core) {
    BattleValues& battle = core.battleValues;
    // Room for the six keys set below: inBattle, our, enemy, rating, challenges and loot.
    Json json = ObjectWithRoom(6);
    json["inBattle"] = InBattle(core.session);
    // Outside a battle the output is just {"inBattle": false}; the other keys are absent, not
    // empty.
    if (!json["inBattle"].get<bool>()) {
        return json;
    }
    battle.ShowBattleView(kComboView);
    // A copy on purpose: Fighters switches the view and refills the grid, so a reference would no
    // longer show the combo rows.
    const std::vector<BattleGridRow> comboRows = battle.Grid();
    json["our"] = Fighters(core, kOurSideView, comboRows);
    json["enemy"] = Fighters(core, kEnemySideView, comboRows);
    battle.ShowBattleView(kRatingView);
    json["rating"] = GridValues(battle.Grid());

    battle.ShowBattleView(kChallengeView);
    Json challenges = Json::array();
    for (const BattleGridRow& row : battle.Grid()) {
        challenges.push_back(
            {{"id", LeadingInt(row.value)}, {"name", DisplayJson(core, row.name)}});
    }
    json["challenges"] = std::move(challenges);

    // The loot grid shows names and counts; the ids are the list's elements.
    battle.ShowBattleView(kLootView);
    GameSession& game = core.session;
    const PointerList loot = ReadBattleList(game, BattleRecordAddress(game), kLootListOffset);
    Json items = Json::array();
    // List elements count from 1 and grid rows from 0, so k = 1 pairs element 1 with Grid()[0].
    // This relies on the loot grid keeping the order of the list in memory.
    for (std::size_t k = 1; k <= battle.Grid().size(); ++k) {
        const BattleGridRow& row = battle.Grid()[k - 1];
        items.push_back(
            {{"id", game.ReadInt32(ListElementAddress(loot, static_cast<std::int32_t>(k)))},
             {"name", DisplayJson(core, row.name)},
             {"count", LeadingInt(row.value)}});
    }
    json["loot"] = std::move(items);
    return json;
}

// The maze list, rebuilt as opening its selector does when it is empty.
void OpenMazes(MemoryEditorCore& core) {
    core.mazeRatings.OpenMazeSelector();
}

// Selects one maze after another and reads the cells of each. The last maze stays selected
// afterwards.
Json ShowMaze(MemoryEditorCore& core) {
    MazeRatings& mazes = core.mazeRatings;
    // The list has to be filled first; the loop below runs over whatever it holds.
    OpenMazes(core);
    Json json = Json::array();
    for (std::size_t i = 0; i < mazes.Mazes().size(); ++i) {
        mazes.SelectMaze(static_cast<int>(i));
        Json cells = Json::array();
        for (const auto& row : mazes.Cells()) {
            cells.push_back({LeadingInt(row[0]), LeadingInt(row[1]), LeadingInt(row[2])});
        }
        json.push_back({{"name", DisplayJson(core, mazes.Mazes()[i].text)}, {"cells", cells}});
    }
    return json;
}

std::string Count(std::size_t n, std::string_view what) {
    return std::to_string(n) + " " + std::string(what);
}

// Shows the step's view and chooses its fighter (views 0 and 1).
std::optional<StepError> ShowStepView(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t view = f.Int("view");
    // Checked before the narrowing cast, so a large value cannot wrap into a valid view.
    if (view < 0 || view >= kBattleViewCount) {
        return StepError{"view must be 0-5"};
    }
    BattleValues& battle = core.battleValues;
    // Shown before the fighter is examined, because the fighter selector depends on the view. A
    // step refused further down has therefore already switched the view.
    battle.ShowBattleView(static_cast<int>(view));
    if (!f.Has("fighter")) {
        return std::nullopt;
    }
    if (view != kOurSideView && view != kEnemySideView) {
        return StepError{"only views 0 and 1 take a fighter"};
    }
    const std::int64_t fighter = f.Int("fighter");
    const std::size_t count = battle.Fighters().size();
    // The sign is tested first, which makes the cast to size_t in the second test valid.
    if (fighter < 0 || static_cast<std::size_t>(fighter) >= count) {
        // Outside a battle the selector is empty and the step does nothing, as in the window.
        if (count == 0 && !InBattle(core.session)) {
            return std::nullopt;
        }
        return StepError{"fighter " + std::to_string(fighter) + ": the selector holds " +
                         Count(count, "fighters")};
    }
    battle.SelectFighter(static_cast<int>(fighter));
    return std::nullopt;
}

std::optional<StepError> ShowView(MemoryEditorCore& core, const StepFields& f) {
    return ShowStepView(core, f);
}

// Runs one tick of a battle lock after optionally setting its target. The eight locks share five
// boxes: locks 1, 2 and 3 use boxes 0, 1 and 2, locks 7 and 8 use boxes 3 and 4, and locks 4 to 6
// have none. Without a target the box keeps its text.
std::optional<StepError> LockTickStep(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t which = f.Int("lock");
    if (which < 1 || which > kBattleLockCount) {
        return StepError{"lock must be 1-8"};
    }
    BattleValues& battle = core.battleValues;
    if (f.Has("target")) {
        const std::string target = f.Text("target");
        if (which == 1) {
            // The first target goes through its own setter instead of straight into the box;
            // SetLockBox does the same, and the two should stay alike.
            battle.SetFirstLockTarget(target);
        } else if (which == 2 || which == 3) {
            battle.boxes.lockTargets[static_cast<std::size_t>(which - 1)] = target;
        } else if (which == 7 || which == 8) {
            // Closes the gap left by locks 4 to 6: 7 - 4 = 3 and 8 - 4 = 4.
            battle.boxes.lockTargets[static_cast<std::size_t>(which - 4)] = target;
        } else {
            return StepError{"locks 4-6 take no target"};
        }
    }
    LockTick(battle.BattleLock(static_cast<int>(which)), core.session);
    return std::nullopt;
}

std::optional<StepError> BulkSet(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t item = f.Int("item");
    // Tested before ShowStepView, so a bad item is refused while the view and fighter are still as
    // they were.
    if (item != kBasicAttributesItem && item != kSpecialAttributesItem) {
        return StepError{"item must be 0 or 1"};
    }
    if (std::optional<StepError> refused = ShowStepView(core, f)) {
        return refused;
    }
    // The value has to be in place before BulkAttributeSet, which receives only the item.
    core.battleValues.SetBulkValue(f.Text("value"));
    core.battleValues.BulkAttributeSet(static_cast<int>(item));
    return std::nullopt;
}

std::optional<StepError> WriteCell(MemoryEditorCore& core, const StepFields& f) {
    // Brings up the right view and fighter first, because the row number refers to the grid they
    // produce.
    if (std::optional<StepError> refused = ShowStepView(core, f)) {
        return refused;
    }
    BattleValues& battle = core.battleValues;
    const std::int64_t row = f.Int("row");
    const std::size_t rows = battle.Grid().size();
    // Rows count from 1, so a grid of 4 rows takes 1 to 4. The range matters only in a battle;
    // outside one a row number is no reason to refuse the step, in line with the fighter in
    // ShowStepView.
    if (InBattle(core.session) && (row < 1 || static_cast<std::size_t>(row) > rows)) {
        return StepError{"row " + std::to_string(row) + ": the grid has " + Count(rows, "rows")};
    }
    // The cell is remembered before the new text is written, and WriteMazeCell keeps the same
    // order. The column is fixed at 2, so a step has no field for it.
    battle.RememberBattleCell(static_cast<int>(row), 2);
    battle.WriteBattleCell(static_cast<int>(row), 2, f.Text("text"));
    return std::nullopt;
}

// Guards the two steps that add entries. It runs first in both, so a wrong view changes neither
// the count box nor the shown view.
std::optional<StepError> CheckListView(const StepFields& f) {
    const std::int64_t view = f.Int("view");
    if (view != kChallengeView && view != kLootView) {
        return StepError{"view must be 4 (challenges) or 5 (loot)"};
    }
    return std::nullopt;
}

std::optional<StepError> AddAll(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> refused = CheckListView(f)) {
        return refused;
    }
    BattleValues& battle = core.battleValues;
    // The count is stored before the candidates are added, and it stays in the box for later
    // steps.
    battle.boxes.lootCount = f.Text("count", battle.boxes.lootCount);
    battle.ShowBattleView(static_cast<int>(f.Int("view")));
    battle.AddAllCandidates();
    return std::nullopt;
}

// Takes ids, unlike bags.add, which takes positions. Each id is looked up in the candidate list of
// the chosen view and turned into a position, because that is what AddSelectedCandidates works
// with.
std::optional<StepError> AddSelected(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> refused = CheckListView(f)) {
        return refused;
    }
    BattleValues& battle = core.battleValues;
    battle.boxes.lootCount = f.Text("count", battle.boxes.lootCount);
    battle.ShowBattleView(static_cast<int>(f.Int("view")));
    std::vector<int> positions;
    for (const std::int64_t id : f.IntList("selected")) {
        const std::vector<SelectorEntry>& candidates = battle.Candidates();
        std::size_t position = 0;
        // Stops at the first candidate with this id. If there is none, position ends up equal to
        // the size of the list, which is how the next test recognises a miss.
        while (position < candidates.size() && candidates[position].value != id) {
            ++position;
        }
        // In a battle one unknown id refuses the whole step before anything is added. Outside a
        // battle a miss is not an error.
        if (position == candidates.size() && InBattle(core.session)) {
            return StepError{"id " + std::to_string(id) + " is not in the candidate list"};
        }
        positions.push_back(static_cast<int>(position));
    }
    battle.AddSelectedCandidates(positions);
    return std::nullopt;
}

// Chooses the step's maze (a position in the maze list).
std::optional<StepError> SelectStepMaze(MemoryEditorCore& core, const StepFields& f) {
    // Has to come before the range check, which would refuse every maze while the list is still
    // empty.
    OpenMazes(core);
    MazeRatings& mazes = core.mazeRatings;
    const std::int64_t maze = f.Int("maze");
    if (maze < 0 || static_cast<std::size_t>(maze) >= mazes.Mazes().size()) {
        return StepError{"maze " + std::to_string(maze) + ": the list holds " +
                         Count(mazes.Mazes().size(), "mazes")};
    }
    mazes.SelectMaze(static_cast<int>(maze));
    return std::nullopt;
}

std::optional<StepError> WriteMazeCell(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t row = f.Int("row");
    const std::int64_t column = f.Int("column");
    // Both count from 1 and are checked before the maze is selected, so a bad cell leaves the
    // current maze chosen.
    if (row < 1 || row > kMazeRows || column < 1 || column > kMazeColumns) {
        return StepError{"row must be 1-8 and column 1-3"};
    }
    if (std::optional<StepError> refused = SelectStepMaze(core, f)) {
        return refused;
    }
    MazeRatings& mazes = core.mazeRatings;
    mazes.RememberMazeCell(static_cast<int>(row), static_cast<int>(column));
    mazes.WriteMazeCell(static_cast<int>(row), static_cast<int>(column), f.Text("text"));
    return std::nullopt;
}

std::optional<StepError> SetMazeColumn(MemoryEditorCore& core, const StepFields& f) {
    const std::int64_t item = f.Int("item");
    // The item counts from 0, whereas the column of maze.write_cell counts from 1; both are
    // bounded by kMazeColumns.
    if (item < 0 || item >= kMazeColumns) {
        return StepError{"item must be 0-2"};
    }
    if (std::optional<StepError> refused = SelectStepMaze(core, f)) {
        return refused;
    }
    // Stores the value first, since SetMazeColumn is given only the item.
    core.mazeRatings.SetColumnValue(f.Text("value"));
    core.mazeRatings.SetMazeColumn(static_cast<int>(item));
    return std::nullopt;
}

// `emberlock lock battle-N --target TEXT`: the text of the lock's box.
template <int Box>
std::optional<StepError> SetLockBox(MemoryEditorCore& core, std::string_view text) {
    // Box is a position in lockTargets, not a lock number. As a template parameter it gives every
    // box its own function with the same signature, so the table of lock targets can list them
    // directly.
    if constexpr (Box == 0) {
        core.battleValues.SetFirstLockTarget(std::string(text));
    } else {
        core.battleValues.boxes.lockTargets[Box] = std::string(text);
    }
    return std::nullopt;
}

// Shared by the battle steps. A fighter may be left out, in which case ShowStepView only switches
// the view.
constexpr FieldSpec kView{"view", FieldType::Int};
constexpr FieldSpec kFighter{"fighter", FieldType::Int, false};
constexpr FieldSpec kCount{"count", FieldType::Text};

}  // namespace

std::vector<ShowGroup> BattleShowGroups() {
    return {{"battle", ShowBattle}, {"maze", ShowMaze}};
}

// The view and fighter fields are handled alike by battle.show_view, battle.bulk_set and
// battle.write_cell through ShowStepView. The two add steps take a view but no fighter, because
// CheckListView limits them to the challenge and loot views.
std::vector<StepDefinition> BattleSteps() {
    return {
        {"battle.show_view", {kView, kFighter}, ShowView},
        {"battle.lock_tick",
         {{"lock", FieldType::Int}, {"target", FieldType::Text, false}},
         LockTickStep},
        {"battle.bulk_set",
         {kView, kFighter, {"item", FieldType::Int}, {"value", FieldType::Text}},
         BulkSet},
        {"battle.write_cell",
         {kView, kFighter, {"row", FieldType::Int}, {"text", FieldType::Text}},
         WriteCell},
        {"battle.add_all", {kView, kCount}, AddAll},
        {"battle.add_selected", {kView, {"selected", FieldType::IntList}, kCount}, AddSelected},
        {"maze.write_cell",
         {{"maze", FieldType::Int},
          {"row", FieldType::Int},
          {"column", FieldType::Int},
          {"text", FieldType::Text}},
         WriteMazeCell},
        {"maze.set_column",
         {{"maze", FieldType::Int}, {"item", FieldType::Int}, {"value", FieldType::Text}},
         SetMazeColumn},
    };
}

// The names carry lock numbers and the template arguments box positions, so battle-7 maps to box
// 3. This must agree with the mapping in LockTickStep. Locks 4 to 6 are absent because they take
// no target.
std::vector<LockTarget> BattleLockTargets() {
    return {{"battle-1", SetLockBox<0>},
            {"battle-2", SetLockBox<1>},
            {"battle-3", SetLockBox<2>},
            {"battle-7", SetLockBox<3>},
            {"battle-8", SetLockBox<4>}};
}

}  // namespace tw::emberlock
