/*
 * Works out where in the game's memory the id and the time of a running entry lie, and turns ids
 * into the names shown for them. HomeEntryFields rejects positions without entries, then hands
 * over to one helper for the remaining view or one for the maximum view, and these pick the layout
 * by activity. They return addresses only; the caller reads or writes the values behind them.
 * Naming needs no game memory, just the catalogs.
 */
#include "memory_editor/core/home/home_entries.hpp"

#include <algorithm>
#include <cmath>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

constexpr std::int32_t kBugChoiceValue = 10;

// Rows between a list's first and end words, `size` bytes each (none when it runs backwards).
std::int64_t SpanRows(GameSession& game, std::int64_t pair, std::int64_t size) {
    // Both words are widened to 64 bits before the subtraction, so their difference cannot
    // overflow. With 20-byte rows, a first of 0x1000 and an end of 0x1064 give 100 / 20 = 5 rows;
    // two words of -1 give 0.
    const std::int64_t first = game.ReadInt32(At(pair, 0));
    const std::int64_t end = game.ReadInt32(At(pair, 4));
    return (end - first) / size;
}

// Bounds a row count that came from memory before it drives a loop: -1 becomes 0 and 70000 becomes
// 1000.
std::int64_t Believed(std::int64_t rows) {
    return std::clamp<std::int64_t>(rows, 0, kMaxHomeEntries);
}

// Rows of `size` bytes from the list whose first and end words lie at `pair`.
std::vector<HomeEntryField> ListRows(GameSession& game, std::int64_t pair, std::int64_t size,
                                     Address idAt, Address timeAt) {
    std::vector<HomeEntryField> fields;
    const std::int64_t rows = Believed(SpanRows(game, pair, size));
    const std::int32_t first = game.ReadInt32(At(pair, 0));
    for (std::int64_t r = 0; r < rows; ++r) {
        // For 20-byte rows, r = 2 starts 40 bytes after the first element; idAt and timeAt are
        // offsets inside that row.
        const Address row = At(first, r * size);
        fields.push_back({At(row, idAt), At(row, timeAt)});
    }
    return fields;
}

// Only planting depends on the chosen plot here; the other activities start from their own object
// at s.activities[position].
std::vector<HomeEntryField> RemainingFields(GameSession& game, std::size_t position,
                                            const HomeEntrySources& s) {
    const std::int64_t o = s.activities[position];
    std::vector<HomeEntryField> fields;
    switch (position) {
        case kBuildingPosition:
            return ListRows(game, At(o, 0x0C), 20, 0, 8);
        case kKitchenPosition:
            // The kitchen has one row, returned without looking at its content; an id of 0 there
            // is named as idle by HomeEntryNames.
            return {{At(o, 0), At(o, 0x0C)}};
        case kPlantingPosition:
            return ListRows(game, At(s.plot, 0x10), 24, 0, 8);
        case kAquaculturePosition: {
            const std::int64_t rows = Believed(game.ReadInt32(At(o, 0x14)));
            const std::int32_t records = game.ReadInt32(At(o, 0x10));
            for (std::int64_t r = 0; r < rows; ++r) {
                // The list holds 4-byte pointers to records rather than the records themselves, so
                // each row costs one more read.
                const std::int32_t record = game.ReadInt32(At(records, r * 4));
                fields.push_back({At(record, 0x0C), At(record, 0x10)});
            }
            return fields;
        }
        case kSearchPosition: {
            // Every row reads the one record the object points at.
            const std::int64_t rows = Believed(game.ReadInt32(At(o, 0x14)));
            const std::int32_t record = game.ReadInt32(At(o, 0x10));
            fields.assign(static_cast<std::size_t>(rows), {At(record, 0), At(record, 0)});
            return fields;
        }
        case kConsignmentPosition:
            return {{At(o, 0), At(o, 4)}};
        default:
            return {};
    }
}

std::vector<HomeEntryField> MaximumFields(GameSession& game, std::size_t position,
                                          const HomeEntrySources& s) {
    std::vector<HomeEntryField> fields;
    switch (position) {
        case kPlantingPosition: {
            // The table's count, but never past the nodes held (at most 20).
            const std::int64_t count = game.ReadInt32(At(s.growthTable, 4));
            // Negative counts are raised to 0 before the cast, which would otherwise turn them
            // into a huge unsigned number. A count of 35 with 20 nodes held gives 20 rows, so the
            // index below stays within growthNodes.
            const std::size_t rows = static_cast<std::size_t>(std::min<std::int64_t>(
                std::max<std::int64_t>(count, 0), static_cast<std::int64_t>(s.growthNodes.size())));
            for (std::size_t r = 0; r < rows; ++r) {
                const Address node = s.growthNodes[r];
                // The id is the node's own key, while the time lies in a record that the node's
                // value points to.
                fields.push_back(
                    {At(node, kMapNodeKey), At(game.ReadInt32(At(node, kMapNodeValue)), 0x1C)});
            }
            return fields;
        }
        case kAquaculturePosition:
            // As the page has it: the chosen plot's records, read at + 0x0C and + 0x10.
            return ListRows(game, At(s.plot, 0x10), 24, 0x0C, 0x10);
        case kSearchPosition:
        case kConsignmentPosition:
            return {{At(s.growthConstant, 0), At(s.growthConstant, 0)}};
        default:
            // No table address is known for the other activities' maximum times.
            return {};
    }
}

// The first entry with the id wins; an empty result tells the caller that no name was found.
std::string ChoiceText(const std::vector<CatalogChoice>& choices, std::int32_t id) {
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [id](const CatalogChoice& c) { return c.id == id; });
    return found == choices.end() ? std::string() : found->text;
}

}  // namespace

std::vector<HomeEntryField> HomeEntryFields(GameSession& game, HomeTimeView view,
                                            std::size_t position, const HomeEntrySources& sources) {
    // This check also turns away positions past the last activity, so the helpers can index the
    // activities array without a check of their own.
    if (IsUnknownActivity(position)) {
        return {};
    }
    return view == HomeTimeView::Remaining ? RemainingFields(game, position, sources)
                                           : MaximumFields(game, position, sources);
}

std::vector<CatalogChoice> HomeCatalogChoices(const Game2Catalog& catalog) {
    std::vector<CatalogChoice> choices;
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        // Entries keep the catalog's row order, so a selector position below the row count is also
        // the catalog row.
        choices.push_back({LeadingInt(catalog.Field(row, 1)), std::string(catalog.Name(row))});
    }
    choices.push_back({kBugChoiceValue, Utf8ToGbk("我是BUG")});
    return choices;
}

HomeEntryNames::HomeEntryNames(std::size_t position, const Game2Catalogs& catalogs)
    : m_position(position) {
    // Just these two activities take names from a catalog; for the others m_choices stays empty
    // and their names come from the switch in operator().
    if (position == kBuildingPosition) {
        m_choices = HomeCatalogChoices(catalogs.Get(Game2CatalogKind::Blueprint));
    } else if (position == kPlantingPosition) {
        m_choices = HomeCatalogChoices(catalogs.Get(Game2CatalogKind::Seed));
    }
}

std::string HomeEntryNames::operator()(std::int32_t id) const {
    // Tested before the activity is looked at, so a catalog entry with id 0 would not be used as a
    // name.
    if (id == 0) {
        return Utf8ToGbk("空闲中");
    }
    std::string name;
    switch (m_position) {
        case kBuildingPosition:
        case kPlantingPosition:
            name = ChoiceText(m_choices, id);
            break;
        case kKitchenPosition:
            name = Utf8ToGbk("厨房升级");
            break;
        case kAquaculturePosition:
            name = id == 2000   ? Utf8ToGbk("鱼塘")
                   : id == 2001 ? Utf8ToGbk("鸡窝(尽头)")
                   : id == 2002 ? Utf8ToGbk("鸡窝(左边)")
                                : std::string();
            break;
        case kSearchPosition:
            name = Utf8ToGbk("搜索宝物");
            break;
        case kConsignmentPosition:
            name = Utf8ToGbk("寄售宝物");
            break;
        default:
            break;
    }
    // An id without a name is shown as its number: 2003 in aquaculture gives "2003".
    return name.empty() ? IntText(id) : name;
}

std::string HomeEntryName(std::size_t position, std::int32_t id, const Game2Catalogs& catalogs) {
    // Builds the whole choice list for a single lookup; a loop over rows should keep one
    // HomeEntryNames instead, as ShowEntries does.
    return HomeEntryNames(position, catalogs)(id);
}

}  // namespace tw
