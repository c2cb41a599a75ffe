/*
 * Holds the state of the home timer grid and carries edits back to the game. Selection changes end
 * in ShowEntries, which resolves the home, derives the entry addresses and reads ids and times
 * into text rows. Entry addresses are not kept between calls: an edit derives them again from the
 * current selections and the row remembered by CellClicked, so a click has to come before Choose
 * or CellEdited can write. The button and the lock share SetAllTimesNow. Detached zeroes the
 * object and node addresses, and that makes ResolveHome look for them again.
 */
#include "memory_editor/core/home/home_timers.hpp"

#include <algorithm>
#include <cmath>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/basic_values/basic_values.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

constexpr std::size_t kNamedPlots = 3;
constexpr int kGridRowHeight = 24;

// Node 0 marks a plot not found yet. These three entries exist from construction on, so
// ResolveHome can look at the front of the list without testing for an empty one.
std::vector<HomePlot> NamedPlots() {
    return {{Utf8ToGbk("(正对种植猴)左边"), 0},
            {Utf8ToGbk("(正对种植猴)右下"), 0},
            {Utf8ToGbk("(正对种植猴)右边"), 0}};
}

std::optional<std::size_t> PositionOf(const std::vector<CatalogChoice>& choices, std::int32_t id) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

HomeTimers::HomeTimers(FamilyContext& context)
    : m_context(context),
      m_plots(NamedPlots()),
      m_timeLock("home-time", [this](GameSession& game) { SetAllTimesNow(game); }) {}

std::string HomeTimers::SetAllCaption() const {
    return Utf8ToGbk("时间全部为") + m_timeText;
}

std::vector<CatalogChoice> HomeTimers::Blueprints() const {
    return HomeCatalogChoices(m_context.catalogs.Get(Game2CatalogKind::Blueprint));
}

std::vector<CatalogChoice> HomeTimers::Seeds() const {
    return HomeCatalogChoices(m_context.catalogs.Get(Game2CatalogKind::Seed));
}

void HomeTimers::SelectActivity(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    // Clamped so that m_activity is a valid index into m_activities: 8 becomes 7.
    m_activity = std::min(position, kActivityCount - 1);
    ShowEntries();
}

void HomeTimers::SelectPlot(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    // Stored as given; the places that index m_plots with it check the range and use node 0 beyond
    // the end.
    m_plot = position;
    m_activity = kPlantingPosition;
    ShowEntries();
}

void HomeTimers::SelectView(HomeTimeView view) {
    SoundWhenDone sound(m_context.feedback);
    m_view = view;
    ShowEntries();
}

void HomeTimers::SelectScope(HomeScope scope) {
    m_scope = scope;
    m_context.feedback.PromptSound(1);
}

void HomeTimers::SetTimeText(std::string text) {
    // The test is for more than 0, so "0.5" is kept here; SetAllTimesNow later raises it to 1 and
    // changes the text to match.
    m_timeText = LeadingFloat(text) > 0.0f ? std::move(text) : std::string("1");
}

void HomeTimers::ResolveHome() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    // What a resolve did not find is looked for again by the next one (the home may load
    // later), but not at the instant it was looked for: the same reads would give the same
    // answer, and `show home` shows every plot, each with a resolve, at one instant.
    const std::optional<std::uint64_t> instant = game.Instant();
    // Must be worked out before m_resolvedAt is overwritten, or the two would be equal. Without an
    // instant the search is repeated each time, and after a reset of m_resolvedAt the first call
    // searches too.
    const bool again = !instant || instant != m_resolvedAt;
    m_resolvedAt = instant;
    // The first object stands for the whole array: while it is 0, the map is read again at each
    // new instant, even if other activities were found.
    if (again && m_activities[0] == 0) {
        m_activities = ResolveHomeActivities(game);
    }
    // Comes after the activities because ResolvePlots starts from the planting object.
    if (m_plots.front().node == 0) {
        if (again) {
            ResolvePlots();
        }
        // A resolve that finds nothing shrinks the list back to the three named plots, so a
        // selection of 5 would lie past its end.
        if (m_plot >= m_plots.size()) {
            m_plot = 0;
        }
    }
}

void HomeTimers::ResolvePlots() {
    GameSession& game = m_context.session;
    // Plots found by an earlier resolve are listed again, not twice.
    m_plots = NamedPlots();
    const std::int64_t planting = m_activities[kPlantingPosition];
    const std::int32_t count = game.ReadInt32(At(planting, 0x4C));
    // A missing or unreadable map leaves the named plots at node 0, so a later resolve tries
    // again.
    if (count <= 0) {
        return;
    }
    const std::vector<Address> nodes =
        game.WalkMap(At(game.ReadInt32(At(planting, 0x48)), 0),
                     std::min(static_cast<std::size_t>(count), kMaxHomePlots));
    const std::size_t taken = nodes.size();
    for (std::size_t k = 1; k <= taken; ++k) {
        // Names follow the walk's order: nodes 1 to 3 fill the fixed entries, and node 4 is
        // appended with the number 4 in its text.
        if (k <= kNamedPlots) {
            m_plots[k - 1].node = nodes[k - 1];
        } else {
            m_plots.push_back(
                {Utf8ToGbk("地块") + IntText(static_cast<std::int64_t>(k)), nodes[k - 1]});
        }
    }
}

void HomeTimers::Attached() {
    GameSession& game = m_context.session;
    // Forgets the last instant so that it cannot hold back the first resolve after attaching.
    // Activities and plots are not read here but on demand by ResolveHome.
    m_resolvedAt.reset();
    m_growthNodes.clear();
    const std::int64_t table = game.Attachment().growthTable;
    if (table > 0) {
        m_growthNodes = game.WalkMap(At(game.ReadInt32(At(table, 0)), 0), kMaxGrowthNodes);
    }
}

void HomeTimers::Detached() {
    m_resolvedAt.reset();
    m_activities = {};
    // The entries stay and only their nodes are cleared, because ResolveHome relies on a first
    // entry whose node is 0.
    for (HomePlot& plot : m_plots) {
        plot.node = 0;
    }
    m_growthNodes.clear();
}

HomeEntrySources HomeTimers::Sources(std::int64_t plot) const {
    const GameAttachment& a = m_context.session.Attachment();
    // The growth nodes are passed as a span over m_growthNodes, so the result must not outlive a
    // change to that vector; the activities are copied.
    return {m_activities, plot, m_growthNodes, a.growthTable, a.growthTimeConstantAddress};
}

std::vector<HomeEntryField> HomeTimers::CurrentFields() {
    const std::int64_t plot = m_plot < m_plots.size() ? m_plots[m_plot].node : 0;
    return HomeEntryFields(m_context.session, m_view, m_activity, Sources(plot));
}

void HomeTimers::ShowEntries() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    ResolveHome();
    // Both selectors belong to a row of the old grid, so they are hidden before the rows are
    // replaced.
    m_blueprintSelector.visible = false;
    m_seedSelector.visible = false;
    m_rows.clear();
    const HomeEntryNames names(m_activity, m_context.catalogs);
    for (const HomeEntryField& field : CurrentFields()) {
        const std::int32_t id = game.ReadInt32(field.id);
        const TimeSplit time = SplitTime(WholeSeconds(game.ReadFloat(field.time)));
        m_rows.push_back({{IntText(id), names(id), IntText(time.hours), IntText(time.minutes),
                           IntText(time.seconds)}});
    }
}

std::optional<HomeEntryField> HomeTimers::RememberedField() {
    const std::vector<HomeEntryField> fields = CurrentFields();
    // Rows count from 1, and 0 means no row. The bound is the game's current entry count, not
    // m_rows, since the list may have shrunk after the grid was filled.
    if (m_row < 1 || m_row > fields.size()) {
        return std::nullopt;
    }
    return fields[m_row - 1];
}

void HomeTimers::CellClicked(std::size_t row, std::size_t column, int mouseY) {
    SoundWhenDone sound(m_context.feedback);
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    // Remembered before the early return for the maximum view, because CellEdited needs the cell
    // there too.
    m_row = row;
    m_column = column;
    m_blueprintSelector.visible = false;
    m_seedSelector.visible = false;
    if (m_view == HomeTimeView::Maximum) {
        return;
    }
    // The grid is shown again when the game's entries have changed under it.
    const std::vector<HomeEntryField> fields = CurrentFields();
    bool changed = fields.size() != m_rows.size();
    if (!changed && row >= 1 && row <= fields.size()) {
        // Just the row count and the clicked row's id are compared, so a change in another row
        // goes unnoticed until the next refresh. The id is turned into text because the cells hold
        // text.
        changed = IntText(game.ReadInt32(fields[row - 1].id)) != m_rows[row - 1].cells[0];
    }
    if (changed) {
        ShowEntries();
    }
    if (column != 1 || row < 1 || row > m_rows.size()) {
        return;
    }
    HomeChoiceSelector* selector = m_activity == kBuildingPosition   ? &m_blueprintSelector
                                   : m_activity == kPlantingPosition ? &m_seedSelector
                                                                     : nullptr;
    if (selector == nullptr) {
        return;
    }
    const std::vector<CatalogChoice> choices =
        m_activity == kBuildingPosition ? Blueprints() : Seeds();
    selector->visible = true;
    // Snaps to the grid row under the mouse: 50 gives 24 * 2 + 4 = 52, and a negative height gives
    // 4.
    selector->top = kGridRowHeight * (std::max(mouseY, 0) / kGridRowHeight) + 4;
    selector->selected = PositionOf(choices, game.ReadInt32(fields[row - 1].id));
}

// Closes the selector first, so it disappears even when nothing is written. The grid keeps the old
// id after a write; the next click on that row in the remaining view sees the difference and
// refreshes it.
void HomeTimers::Choose(HomeChoiceSelector& selector, const std::vector<CatalogChoice>& choices,
                        std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    selector.visible = false;
    if (position >= choices.size()) {
        return;
    }
    selector.selected = position;
    if (!m_context.session.IsAttached()) {
        return;
    }
    // Only a row the game still has: a row past its end is no entry of this activity.
    if (const std::optional<HomeEntryField> field = RememberedField()) {
        m_context.session.WriteInt32(field->id, choices[position].id);
    }
}

void HomeTimers::ChooseBlueprint(std::size_t position) {
    Choose(m_blueprintSelector, Blueprints(), position);
}

void HomeTimers::ChooseSeed(std::size_t position) {
    Choose(m_seedSelector, Seeds(), position);
}

void HomeTimers::SetCellText(std::size_t row, std::size_t column, std::string text) {
    // Changes the grid's text only; the game is written when CellEdited runs.
    if (row >= 1 && row <= m_rows.size() && column < 5) {
        m_rows[row - 1].cells[column] = std::move(text);
    }
}

void HomeTimers::CellEdited() {
    SoundWhenDone sound(m_context.feedback);
    // Columns 0 and 1 hold the id and the name, so an edit ending there writes no time.
    if (!m_context.session.IsAttached() || m_row < 1 || m_column < 2 || m_row > m_rows.size()) {
        return;
    }
    const std::array<std::string, 5>& cells = m_rows[m_row - 1].cells;
    // Cells "1", "30" and "15" give 3600 + 1800 + 15 = 5415 seconds. Cells that were not edited
    // count as last shown, not as the game's time has moved on since.
    const double seconds = std::trunc(LeadingDouble(cells[2]) * 3600 +
                                      LeadingDouble(cells[3]) * 60 + LeadingDouble(cells[4]));
    // A time of 0 or less (or no number at all) is written as 1 second.
    const float time = seconds >= 1.0 ? static_cast<float>(seconds) : 1.0f;
    if (const std::optional<HomeEntryField> field = RememberedField()) {
        m_context.session.WriteFloat(field->time, time);
    }
}

void HomeTimers::SetAllTimes() {
    SoundWhenDone sound(m_context.feedback);
    SetAllTimesNow(m_context.session);
}

void HomeTimers::SetAllTimesNow(GameSession& game) {
    if (!game.IsAttached()) {
        return;
    }
    ResolveHome();
    float x = LeadingFloat(m_timeText);
    // Written as a negated test so that NaN is also replaced by 1. The text changes with it, which
    // keeps SetAllCaption in step with the value used.
    if (!(x >= 1.0f)) {
        x = 1.0f;
        m_timeText = "1";
    }
    std::vector<std::size_t> positions;
    if (m_scope == HomeScope::All) {
        for (std::size_t p = 0; p < kActivityCount; ++p) {
            positions.push_back(p);
        }
    } else {
        positions.push_back(m_activity);
    }
    // In the loop below the chosen plot matters only for aquaculture in the maximum view, since
    // planting has its own branch.
    const std::int64_t selectedPlot = m_plot < m_plots.size() ? m_plots[m_plot].node : 0;
    for (const std::size_t p : positions) {
        if (IsUnknownActivity(p)) {
            continue;
        }
        if (p == kPlantingPosition) {
            // Planting times on the first three plots become exactly x, also from below.
            for (std::size_t k = 0; k < kNamedPlots; ++k) {
                for (const HomeEntryField& field :
                     HomeEntryFields(game, m_view, p, Sources(m_plots[k].node))) {
                    if (game.ReadFloat(field.time) != x) {
                        game.WriteFloat(field.time, x);
                    }
                }
            }
            continue;
        }
        for (const HomeEntryField& field :
             HomeEntryFields(game, m_view, p, Sources(selectedPlot))) {
            // Times are only lowered: with x = 60, a time of 300 becomes 60 and one of 12 stays.
            if (game.ReadFloat(field.time) > x) {
                game.WriteFloat(field.time, x);
            }
        }
    }
}

void HomeTimers::ToggleTimeLock() {
    // Resolving is needed only when the lock starts; switching it off reads nothing here.
    if (!m_timeLock.IsOn()) {
        ResolveHome();
    }
    ToggleLock(m_timeLock, m_context.feedback);
}

}  // namespace tw
