#pragma once
// Where the running entries of a home activity lie: for each row the address of its id and of
// its time (a float of seconds), in the remaining view ("剩余时间") or the maximum view
// ("最大时间"), and the names the grid shows for an id.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/home/home_activities.hpp"

namespace tw {

enum class HomeTimeView { Remaining = 0, Maximum = 1 };

// The program keeps at most this many growth table nodes.
inline constexpr std::size_t kMaxGrowthNodes = 20;
// A count read from a damaged home is not believed beyond this many rows.
inline constexpr std::int64_t kMaxHomeEntries = 1000;
// Nor a plot map beyond this many plots (a damaged map would list every node the walk finds,
// each with up to kMaxHomeEntries rows).
inline constexpr std::size_t kMaxHomePlots = 64;

struct HomeEntryField {
    Address id = 0;
    Address time = 0;
};

// What the entry addresses depend on besides the game.
struct HomeEntrySources {
    std::array<std::int64_t, kActivityCount> activities{};
    std::int64_t plot = 0;                 // node of the chosen plot (0: none)
    std::span<const Address> growthNodes;  // the growth table nodes held (at most 20)
    std::int64_t growthTable = 0;
    std::int64_t growthConstant = 0;  // the growth time constant address
};

std::vector<HomeEntryField> HomeEntryFields(GameSession& game, HomeTimeView view,
                                            std::size_t position, const HomeEntrySources& sources);

// The blueprint or seed selector's entries: one per catalog row, then "我是BUG" (value 10).
std::vector<CatalogChoice> HomeCatalogChoices(const Game2Catalog& catalog);

// The grid's names of ids for the activity at that position (GBK), the selector's entries made
// once for a whole grid (a damaged home has up to kMaxHomeEntries rows a plot).
class HomeEntryNames {
  public:
    HomeEntryNames(std::size_t position, const Game2Catalogs& catalogs);
    std::string operator()(std::int32_t id) const;

  private:
    std::size_t m_position;
    std::vector<CatalogChoice> m_choices;
};

// The grid's name of one id for the activity at that position (GBK).
std::string HomeEntryName(std::size_t position, std::int32_t id, const Game2Catalogs& catalogs);

}  // namespace tw
