#pragma once
// The timers of the page "家园": for the chosen activity ("古剑贰建设组合框1"), plot
// ("古剑贰建设组合框3") and time view ("古剑贰建设组合框6") the grid "古剑贰建设高级表格1" lists
// each running entry's id, name and time; a name cell opens the blueprint or seed selector
// to replace what is built or planted, a time cell is edited as hours, minutes and seconds,
// "时间全部为" sets all times at once and the lock "锁定时间" keeps them there.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/home/home_entries.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// One grid row's cells as the grid shows them (GBK): "代码", "名称", "时", "分", "秒".
struct HomeRow {
    std::array<std::string, 5> cells;
};

struct HomePlot {
    std::string text;  // GBK
    std::int64_t node = 0;
};

// The blueprint ("古剑贰建设组合框4") or seed ("古剑贰建设组合框5") selector over a name cell.
struct HomeChoiceSelector {
    bool visible = false;
    int top = 0;  // from the grid's top
    std::optional<std::size_t> selected;
};

enum class HomeScope { All = 0, Selected = 1 };  // "全部项目", "选中项目"

class HomeTimers {
  public:
    explicit HomeTimers(FamilyContext& context);

    // The selections and the time box "古剑贰建设编辑框1".
    std::size_t Activity() const { return m_activity; }
    std::size_t Plot() const { return m_plot; }
    HomeTimeView View() const { return m_view; }
    HomeScope Scope() const { return m_scope; }
    const std::string& TimeText() const { return m_timeText; }
    // The caption of "古剑贰建设超级按钮1": "时间全部为" followed by the box's text.
    std::string SetAllCaption() const;

    // The grid rows under the header (row r of the grid is Rows()[r - 1]).
    const std::vector<HomeRow>& Rows() const { return m_rows; }
    const std::vector<HomePlot>& Plots() const { return m_plots; }
    // The activity objects as the activity selector holds them (0: not found or not read).
    const std::array<std::int64_t, kActivityCount>& Activities() const { return m_activities; }
    // The plot selector is disabled in the maximum view.
    bool PlotSelectorEnabled() const { return m_view == HomeTimeView::Remaining; }
    std::vector<CatalogChoice> Blueprints() const;
    std::vector<CatalogChoice> Seeds() const;
    const HomeChoiceSelector& BlueprintSelector() const { return m_blueprintSelector; }
    const HomeChoiceSelector& SeedSelector() const { return m_seedSelector; }

    // Choosing in the three selectors shows the entries again (then prompt sound 1); choosing
    // a plot first switches the activity to "种植作物".
    void SelectActivity(std::size_t position);
    void SelectPlot(std::size_t position);
    void SelectView(HomeTimeView view);
    // "古剑贰建设组合框2": the sound only.
    void SelectScope(HomeScope scope);
    // The box typed: a value of 0 or less becomes "1".
    void SetTimeText(std::string text);

    // Reads the activity objects and the plots when their first selector entries hold 0.
    void ResolveHome();
    // Fills the grid for the selections (only while attached).
    void ShowEntries();
    // A grid cell clicked (also double-clicked) at the mouse's height in the grid.
    void CellClicked(std::size_t row, std::size_t column, int mouseY);
    // A blueprint or seed chosen at that selector position: written as the clicked row's id.
    void ChooseBlueprint(std::size_t position);
    void ChooseSeed(std::size_t position);
    // A cell's text typed, then the edit ends (columns 2-4 write the row's time).
    void SetCellText(std::size_t row, std::size_t column, std::string text);
    void CellEdited();

    // "时间全部为": every time of the scope above the box's value lowered to it (planting
    // times on the first three plots set to it), then prompt sound 1.
    void SetAllTimes();
    // "锁定时间": switches the lock (resolving the home first when it starts).
    void ToggleTimeLock();
    Lock& TimeLock() { return m_timeLock; }

    void Attached();
    void Detached();

  private:
    void SetAllTimesNow(GameSession& game);
    void ResolvePlots();
    HomeEntrySources Sources(std::int64_t plot) const;
    std::vector<HomeEntryField> CurrentFields();
    // The remembered row's fields, when the game still has that row.
    std::optional<HomeEntryField> RememberedField();
    void Choose(HomeChoiceSelector& selector, const std::vector<CatalogChoice>& choices,
                std::size_t position);

    FamilyContext& m_context;
    std::size_t m_activity = 0;
    std::size_t m_plot = 0;
    HomeTimeView m_view = HomeTimeView::Remaining;
    HomeScope m_scope = HomeScope::All;
    std::string m_timeText = "1";
    std::array<std::int64_t, kActivityCount> m_activities{};
    std::vector<HomePlot> m_plots;
    std::optional<std::uint64_t> m_resolvedAt;  // the session's instant of the last resolve
    std::vector<Address> m_growthNodes;
    std::vector<HomeRow> m_rows;
    std::size_t m_row = 0;  // the remembered cell
    std::size_t m_column = 0;
    HomeChoiceSelector m_blueprintSelector;
    HomeChoiceSelector m_seedSelector;
    Lock m_timeLock;
};

}  // namespace tw
