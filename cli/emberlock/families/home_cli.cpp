// The page "家园" in the command-line tool: `show home`, the home.* steps and the time lock's
// target.

#include "cli/emberlock/family_cli.hpp"
#include "common/text/number.hpp"

namespace tw::emberlock {

namespace {

// Indexed by activity position. The name at positions 0 and 3 is the same, so a name does not
// identify an activity and the JSON gives the position beside it.
constexpr std::array<std::string_view, kActivityCount> kActivityNames{
    "未知时间", "房屋建设", "厨房升级", "未知时间", "种植作物", "水产养殖", "搜索宝物", "寄售宝物"};

// The grid's rows as JSON: id, name and the time as hours, minutes, seconds.
Json Entries(const MemoryEditorCore& core, const HomeTimers& timers) {
    // Built member by member: a damaged home gives tens of thousands of rows.
    Json rows = Json::array();
    // The Json type has no reserve of its own, so the room is made in the array it holds. get_ref
    // throws if the value is of another type, which is why rows is created as an array and not
    // left null.
    rows.get_ref<Json::array_t&>().reserve(timers.Rows().size());
    for (const HomeRow& row : timers.Rows()) {
        Json time = Json::array();
        // Cells 2, 3 and 4 hold hours, minutes and seconds as text, after the id in cell 0 and the
        // name in cell 1. Cells "1", "30", "0" become the array 1, 30, 0.
        for (std::size_t cell = 2; cell <= 4; ++cell) {
            time.push_back(LeadingInt(row.cells[cell]));
        }
        Json entry = ObjectWithRoom(3);
        entry["id"] = LeadingInt(row.cells[0]);
        entry["name"] = DisplayJson(core, row.cells[1]);
        entry["time"] = std::move(time);
        rows.push_back(std::move(entry));
    }
    return rows;
}

// Collects the data by driving the page's own selections: each one refills the shared rows, which
// are copied before the next selection. The view, the activity and the plot are noted at the start
// because the loops below change them.
Json ShowHome(MemoryEditorCore& core) {
    HomeTimers& timers = core.home.timers;
    const std::size_t activity = timers.Activity();
    const std::size_t plotBefore = timers.Plot();
    const HomeTimeView view = timers.View();
    Json json = ObjectWithRoom(5);
    // Chosen before the loops so that the times of activities and plots are the remaining ones;
    // the growth list further down switches to the maximum.
    timers.SelectView(HomeTimeView::Remaining);
    Json activities = Json::array();
    for (std::size_t p = 0; p < kActivityCount; ++p) {
        if (p == kPlantingPosition) {
            continue;  // by plot, below
        }
        // Has to come before Entries, which only copies the rows now shown and does not know which
        // activity they belong to.
        timers.SelectActivity(p);
        activities.push_back({{"position", p},
                              {"name", kActivityNames[p]},
                              {"found", timers.Activities()[p] != 0},
                              {"entries", Entries(core, timers)}});
    }
    json["activities"] = std::move(activities);
    Json plots = Json::array();
    for (std::size_t k = 0; k < timers.Plots().size(); ++k) {
        // Planting is listed once for each plot instead of once for the activity, so each plot is
        // selected in turn and its rows copied before the next.
        timers.SelectPlot(k);
        plots.push_back({{"position", k},
                         {"name", DisplayJson(core, timers.Plots()[k].text)},
                         {"entries", Entries(core, timers)}});
    }
    json["plots"] = std::move(plots);
    // Growth comes from the same planting activity as the plots, but with the maximum times in
    // view instead of the remaining ones.
    timers.SelectView(HomeTimeView::Maximum);
    timers.SelectActivity(kPlantingPosition);
    json["growth"] = Entries(core, timers);
    // Fills the list that the loop below reads, so the monsters are those placed now.
    core.home.monsters.ShowPlacedMonsters();
    Json monsters = Json::array();
    for (const PlacedMonster& monster : core.home.monsters.List()) {
        monsters.push_back({{"id", monster.id}, {"name", DisplayJson(core, monster.text)}});
    }
    json["monsters"] = std::move(monsters);
    json["timeLock"] = timers.TimeLock().IsOn();
    // The page's own selections stay as they were.
    timers.SelectView(view);
    // For planting the plot is selected again instead of the activity, as choosing a plot also
    // chooses planting; this brings back both at once.
    if (activity == kPlantingPosition) {
        timers.SelectPlot(plotBefore);
    } else {
        timers.SelectActivity(activity);
    }
    return json;
}

// The selections a step names: the time view, then the activity or the plot (a plot chooses
// "种植作物"); each shows the entries as choosing it in the window does.
std::optional<StepError> Select(MemoryEditorCore& core, const StepFields& f) {
    // The order matters when a step names several things: the plot comes last and chooses planting
    // itself, so it wins over an activity given in the same step. A later error does not undo the
    // selections made before it.
    HomeTimers& timers = core.home.timers;
    if (f.Has("view")) {
        if (std::optional<StepError> error = InRange(f.Int("view"), 0, 1, "view")) {
            return error;
        }
        timers.SelectView(static_cast<HomeTimeView>(f.Int("view")));
    }
    if (f.Has("activity")) {
        // The limits match the eight entries of kActivityNames, positions 0 to 7.
        if (std::optional<StepError> error = InRange(f.Int("activity"), 0, 7, "activity")) {
            return error;
        }
        timers.SelectActivity(static_cast<std::size_t>(f.Int("activity")));
    }
    if (f.Has("plot")) {
        // Has to run before the plots are counted, as the upper limit is taken from the list it
        // leaves. With no plots the limit is -1 and no plot fits.
        timers.ResolveHome();
        const auto last = static_cast<std::int64_t>(timers.Plots().size()) - 1;
        if (std::optional<StepError> error = InRange(f.Int("plot"), 0, last, "plot")) {
            return error;
        }
        timers.SelectPlot(static_cast<std::size_t>(f.Int("plot")));
    }
    // Fills the rows when neither an activity nor a plot was named, so that callers which look at
    // the grid next find the entries shown by this step.
    if (!f.Has("activity") && !f.Has("plot")) {
        timers.ShowEntries();
    }
    return std::nullopt;
}

// Checks the "row" field against the rows now shown, so it has to be called after the selection.
// Rows count from 1: three rows accept 1 to 3. An empty grid gets its own message, since a range
// of 1 to 0 would tell the user little.
std::optional<StepError> GridRow(const HomeTimers& timers, const StepFields& f) {
    if (timers.Rows().empty()) {
        return StepError{"the grid has no rows"};
    }
    return InRange(f.Int("row"), 1, static_cast<std::int64_t>(timers.Rows().size()), "row");
}

std::optional<StepError> Show(MemoryEditorCore& core, const StepFields& f) {
    return Select(core, f);
}

// A name cell clicked, then an entry of the selector it opens chosen.
std::optional<StepError> Choose(MemoryEditorCore& core, const StepFields& f, bool blueprint) {
    // Shared by the blueprint and seed steps. The view is set here because neither step has a
    // "view" field, and Select leaves it alone when that field is missing.
    HomeTimers& timers = core.home.timers;
    timers.SelectView(HomeTimeView::Remaining);
    if (blueprint) {
        // Blueprints belong to one fixed activity, so it is chosen directly; for seeds, Select
        // takes the plot from the step.
        timers.SelectActivity(kBuildingPosition);
    } else if (std::optional<StepError> error = Select(core, f)) {
        return error;
    }
    if (std::optional<StepError> error = GridRow(timers, f)) {
        return error;
    }
    const std::size_t row = static_cast<std::size_t>(f.Int("row"));
    const auto last =
        static_cast<std::int64_t>((blueprint ? timers.Blueprints() : timers.Seeds()).size()) - 1;
    // The row and the choice are both checked before the cell is clicked, so a refused step does
    // not open a selector and leave it without an answer.
    if (std::optional<StepError> error = InRange(f.Int("choice"), 0, last, "choice")) {
        return error;
    }
    // The row counts from 1 and column 1 is the name. The last argument is 24 times the row, so 72
    // for row 3. The click has to come before the choice below, which is given no row.
    timers.CellClicked(row, 1, static_cast<int>(24 * row));
    const std::size_t choice = static_cast<std::size_t>(f.Int("choice"));
    blueprint ? timers.ChooseBlueprint(choice) : timers.ChooseSeed(choice);
    return std::nullopt;
}

std::optional<StepError> ChooseBlueprint(MemoryEditorCore& core, const StepFields& f) {
    return Choose(core, f, true);
}

std::optional<StepError> ChooseSeed(MemoryEditorCore& core, const StepFields& f) {
    // The plot is optional in the shared field description, so it is demanded here. Without it
    // Select would show whatever activity is current, and the row would be counted in that.
    if (!f.Has("plot")) {
        return StepError{"choose_seed needs the plot"};
    }
    return Choose(core, f, false);
}

// Follows the same path as an edit in the window: select the entries, check the row, click the
// cell, fill in the texts and finish the edit.
std::optional<StepError> EditTime(MemoryEditorCore& core, const StepFields& f) {
    HomeTimers& timers = core.home.timers;
    if (std::optional<StepError> error = Select(core, f)) {
        return error;
    }
    if (std::optional<StepError> error = GridRow(timers, f)) {
        return error;
    }
    const std::size_t row = static_cast<std::size_t>(f.Int("row"));
    // Clicks the hours cell to say which row is being edited, because CellEdited below takes no
    // arguments.
    timers.CellClicked(row, 2, static_cast<int>(24 * row));
    timers.SetCellText(row, 2, f.Text("hours"));
    timers.SetCellText(row, 3, f.Text("minutes"));
    timers.SetCellText(row, 4, f.Text("seconds"));
    // Called once, after the three cells are set, so it does not meet new hours beside old minutes
    // or seconds.
    timers.CellEdited();
    return std::nullopt;
}

// The time box and the scope as a step gives them.
std::optional<StepError> TimeSettings(MemoryEditorCore& core, const StepFields& f) {
    // Shared by SetAll and LockTickStep, which differ only in what they do with the settings. The
    // selections are made first, then the scope, then the time text.
    HomeTimers& timers = core.home.timers;
    if (std::optional<StepError> error = Select(core, f)) {
        return error;
    }
    if (f.Has("scope")) {
        if (std::optional<StepError> error = InRange(f.Int("scope"), 0, 1, "scope")) {
            return error;
        }
        timers.SelectScope(static_cast<HomeScope>(f.Int("scope")));
    }
    // Without a "value" the present text is put back, so the time set by an earlier step is used
    // again. The scope likewise keeps its earlier setting when left out.
    timers.SetTimeText(f.Text("value", timers.TimeText()));
    return std::nullopt;
}

std::optional<StepError> SetAll(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = TimeSettings(core, f)) {
        return error;
    }
    core.home.timers.SetAllTimes();
    return std::nullopt;
}

// Calls the lock's tick directly, once for each step. The lock's period is not set here.
std::optional<StepError> LockTickStep(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = TimeSettings(core, f)) {
        return error;
    }
    LockTick(core.home.timers.TimeLock(), core.session);
    return std::nullopt;
}

std::optional<StepError> ShowMonsters(MemoryEditorCore& core, const StepFields&) {
    core.home.monsters.ShowPlacedMonsters();
    return std::nullopt;
}

// Selects list row `row` (1-based as the list shows it), listing the monsters first.
std::optional<StepError> SelectPlaced(MemoryEditorCore& core, const StepFields& f) {
    // Lists the monsters anew before the row is checked, so the row number refers to the current
    // list and not to one from an earlier step.
    PlacedMonsters& monsters = core.home.monsters;
    monsters.ShowPlacedMonsters();
    if (monsters.List().empty()) {
        return StepError{"the home has no placed monsters"};
    }
    const auto last = static_cast<std::int64_t>(monsters.List().size());
    if (std::optional<StepError> error = InRange(f.Int("row"), 1, last, "row")) {
        return error;
    }
    // Turns the 1-based row into an index: row 3 of the list becomes 2. The check above has ruled
    // out 0, which would wrap.
    monsters.selectedRow = static_cast<std::size_t>(f.Int("row") - 1);
    return std::nullopt;
}

// The monster is checked first, so a bad choice returns before the list is refreshed or the
// selection moved. The range starts at 1, so entry 0 of the choices cannot be picked: with 10
// choices, 1 to 9 are accepted.
std::optional<StepError> ReplaceMonster(MemoryEditorCore& core, const StepFields& f) {
    PlacedMonsters& monsters = core.home.monsters;
    const auto last = static_cast<std::int64_t>(monsters.Choices().size()) - 1;
    if (std::optional<StepError> error = InRange(f.Int("monster"), 1, last, "monster")) {
        return error;
    }
    if (std::optional<StepError> error = SelectPlaced(core, f)) {
        return error;
    }
    monsters.Replace(static_cast<std::size_t>(f.Int("monster")));
    return std::nullopt;
}

// PickEntry takes no arguments, so the row is passed to it through selectedRow, which SelectPlaced
// sets.
std::optional<StepError> PickMonster(MemoryEditorCore& core, const StepFields& f) {
    if (std::optional<StepError> error = SelectPlaced(core, f)) {
        return error;
    }
    core.home.monsters.PickEntry();
    return std::nullopt;
}

// The time box's value the lock holds the times at (all activities, remaining times).
std::optional<StepError> SetTimeTarget(MemoryEditorCore& core, std::string_view text) {
    // The number is parsed only for this check, and the box then receives the whole text as given.
    // Zero and negative values are refused, while a fraction such as 0.5 passes.
    if (LeadingFloat(text) <= 0.0f) {
        return StepError{"the home-time target is a number of seconds above 0"};
    }
    core.home.timers.SetTimeText(std::string(text));
    return std::nullopt;
}

// The three fields Select looks for, optional because it tests for each. The steps that go through
// Select share them; kRow is required, as its readers do not test for it.
constexpr FieldSpec kView{"view", FieldType::Int, false};
constexpr FieldSpec kActivity{"activity", FieldType::Int, false};
constexpr FieldSpec kPlot{"plot", FieldType::Int, false};
constexpr FieldSpec kRow{"row", FieldType::Int};

}  // namespace

std::vector<ShowGroup> HomeShowGroups() {
    return {{"home", ShowHome}};
}

// home.choose_blueprint has no activity or plot field because its function picks the activity
// itself. home.choose_seed lists the optional plot and then insists on it in its function.
std::vector<StepDefinition> HomeSteps() {
    return {
        {"home.show", {kView, kActivity, kPlot}, Show},
        {"home.choose_blueprint", {kRow, {"choice", FieldType::Int}}, ChooseBlueprint},
        {"home.choose_seed", {kPlot, kRow, {"choice", FieldType::Int}}, ChooseSeed},
        {"home.edit_time",
         {kView,
          kActivity,
          kPlot,
          kRow,
          {"hours", FieldType::Text},
          {"minutes", FieldType::Text},
          {"seconds", FieldType::Text}},
         EditTime},
        {"home.set_all",
         {kView,
          kActivity,
          kPlot,
          {"scope", FieldType::Int, false},
          {"value", FieldType::Text, false}},
         SetAll},
        {"home.lock_tick",
         {kView,
          kActivity,
          kPlot,
          {"scope", FieldType::Int, false},
          {"value", FieldType::Text, false}},
         LockTickStep},
        {"home.show_monsters", {}, ShowMonsters},
        {"home.replace_monster", {kRow, {"monster", FieldType::Int}}, ReplaceMonster},
        {"home.pick_monster", {kRow}, PickMonster},
    };
}

// Pairs the lock's name with the function that takes its target as text. Such a target only fills
// the time box; the activity, the view and the scope are not touched by it.
std::vector<LockTarget> HomeLockTargets() {
    return {{"home-time", SetTimeTarget}};
}

}  // namespace tw::emberlock
