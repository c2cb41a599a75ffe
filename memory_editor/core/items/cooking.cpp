/*
 * Reads and edits cooking data in the attached game and mirrors it in text boxes and two dish
 * lists. ReadCooking copies the game's record into the boxes and m_learned, and the learning and
 * forgetting methods end with it so that the lists show what the game holds. FillDishes builds the
 * choosable list from the catalog alone, and LearnDishes takes positions in that list, while
 * ForgetDishes takes positions in the learned one. Threshold addresses are cached on first use and
 * dropped by Detached.
 */
#include "memory_editor/core/items/cooking.hpp"

#include <algorithm>
#include <functional>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/home/home_activities.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// Bounds the loops over the learned list, whose count comes from game memory and could be any
// number.
constexpr std::int32_t kMaxLearnedDishes = 2000;

std::string CookingFullText() {
    return Utf8ToGbk("已经学会太多的烹饪了，不能再添加");
}

// Narrows an address to the 32-bit form in which the game's list stores its begin and end
// pointers.
std::int32_t Word(Address address) {
    return static_cast<std::int32_t>(address);
}

}  // namespace

Cooking::Cooking(FamilyContext& context) : m_context(context) {
    FillDishes();
}

// The thresholds are addresses inside the game being left, so they go together with the built
// flag; with the flag still set, Thresholds would keep returning an empty list. m_dishes comes
// from the catalog and stays.
void Cooking::Detached() {
    m_thresholds.clear();
    m_thresholdsBuilt = false;
    m_learned.clear();
}

// The pointer is read again on each call, so the result follows the game when it puts its record
// elsewhere.
Address Cooking::Record() {
    GameSession& game = m_context.session;
    return At(game.ReadInt32(At(game.Attachment().cookingPointerAddress, 0)), 0);
}

// Returns addresses, not values, so that callers can both read and write the thresholds. While the
// table is unknown the result is empty and nothing is marked as built, so a later call tries
// again.
const std::vector<Address>& Cooking::Thresholds() {
    GameSession& game = m_context.session;
    const std::int64_t table = game.Attachment().cookingLevelTable;
    if (!m_thresholdsBuilt && table > 0) {
        const std::int32_t count = std::max(game.ReadInt32(At(table, 4)), 0);
        const std::vector<Address> nodes =
            game.WalkMap(At(game.ReadInt32(At(table, 0)), 0),
                         std::min(kMaxCookingThresholds, static_cast<std::size_t>(count)));
        const std::size_t take = nodes.size();
        for (std::size_t i = 0; i < take; ++i) {
            // The node holds a pointer at 0x10 to a separate record, and the threshold lies 4
            // bytes into that record.
            m_thresholds.push_back(At(game.ReadInt32(At(nodes[i], 0x10)), 4));
        }
        m_thresholdsBuilt = true;
    }
    return m_thresholds;
}

std::string Cooking::DishName(std::int32_t id) const {
    // Id 0 gets its own text before the catalog is asked, so it is not reported as unknown.
    if (id == 0) {
        return Utf8ToGbk("空白烹饪");
    }
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Dish);
    const std::optional<std::size_t> row = catalog.FindById(id);
    if (!row) {
        return Utf8ToGbk("未知烹饪=") + IntText(id);
    }
    std::string name(catalog.Field(*row, 3));
    if (m_context.Settings().categoryLabels) {
        name = std::string(
                   Game2CategoryLabel(Game2LabelList::Dishes, LeadingInt(catalog.Field(*row, 1)))) +
               name;
    }
    return name;
}

// Rebuilding changes what a position means: position 3 under one category is generally another
// dish under the next, so positions must come from the current list.
void Cooking::FillDishes() {
    m_dishes.clear();
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Dish);
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        if (m_category == 0 ||
            FieldEqualsNumber(catalog.Field(row, 1), static_cast<std::int64_t>(m_category))) {
            const std::int32_t id = LeadingInt(catalog.Field(row, 2));
            m_dishes.push_back({id, DishName(id)});
        }
    }
}

// Works from the text in boxes.level, not from the game's record, so the box must be up to date
// first.
std::optional<Address> Cooking::NextThreshold() {
    const std::int32_t level = LeadingInt(boxes.level);
    if (level >= kTopCookingLevel) {
        return std::nullopt;
    }
    // Level 5 gives number 6, found at index 5. Levels below 1 count as 1, so 0 and 1 both lead to
    // number 2.
    const std::size_t number = static_cast<std::size_t>(std::max(level, 1) + 1);
    const std::vector<Address>& thresholds = Thresholds();
    if (number > thresholds.size()) {
        return std::nullopt;
    }
    return thresholds[number - 1];
}

void Cooking::ReadCooking() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const Address record = Record();
    boxes.experience = IntText(game.ReadInt32(At(record, 0x4)));
    boxes.level = IntText(game.ReadInt32(At(record, 0xC)));
    m_learned.clear();
    const PointerList list = game.ReadPointerList(At(record, 0x10));
    const std::int32_t n = std::clamp(list.count, 0, kMaxLearnedDishes);
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t id = game.ReadInt32(PointerListElementAddress(list, k));
        m_learned.push_back({id, DishName(id)});
    }
    const std::int64_t kitchen = KitchenRecord();
    boxes.kitchen = IntText(game.ReadInt32(At(kitchen, 0x4)));
    // Has to follow the assignment of boxes.level above, since NextThreshold picks the threshold
    // from that text.
    const std::optional<Address> next = NextThreshold();
    boxes.threshold = next ? IntText(game.ReadInt32(*next)) : "0";
}

std::int64_t Cooking::KitchenRecord() {
    return ResolveHomeActivities(
        m_context.session)[static_cast<std::size_t>(kKitchenActivityType - kFirstActivityType)];
}

void Cooking::WriteKitchen(const std::string& text) {
    boxes.kitchen = text;
    if (!m_context.session.IsAttached()) {
        return;
    }
    // Without a kitchen record (no home yet) there is nothing to write to.
    if (const std::int64_t kitchen = KitchenRecord(); kitchen != 0) {
        m_context.session.WriteInt32(At(kitchen, 0x4), LeadingInt(text));
    }
}

void Cooking::SelectCategory(std::size_t category) {
    // A category above 4 keeps the previous one, but the lists are still refreshed and the sound
    // still plays.
    if (category <= 4) {
        m_category = category;
    }
    FillDishes();
    ReadCooking();
    m_context.feedback.PromptSound(1);
}

// Appends the new ids to the learned list, first moving the list into the scratch region if it is
// not there yet. The choice is taken as a whole or not at all: if it does not fit, no dish is
// added.
void Cooking::LearnDishes(const std::vector<std::size_t>& positions) {
    GameSession& game = m_context.session;
    const auto done = [&] {
        ReadCooking();
        m_context.feedback.PromptSound(1);
    };
    const std::int64_t region = game.Attachment().scratch.cookingRegion;
    if (!game.IsAttached() || region <= 0) {
        return done();
    }
    const Address record = Record();
    const PointerList list = game.ReadPointerList(At(record, 0x10));
    const std::int64_t n = list.count;
    std::vector<std::int32_t> learned;
    for (std::int32_t k = 1; k <= std::clamp(list.count, 0, kMaxLearnedDishes); ++k) {
        learned.push_back(game.ReadInt32(PointerListElementAddress(list, k)));
    }
    // Only dishes not learned yet (nor chosen twice) change anything.
    std::vector<std::int32_t> added;
    for (const std::size_t position : positions) {
        if (position >= m_dishes.size()) {
            continue;
        }
        const std::int32_t id = m_dishes[position].id;
        if (std::find(learned.begin(), learned.end(), id) == learned.end() &&
            std::find(added.begin(), added.end(), id) == added.end()) {
            added.push_back(id);
        }
    }
    // A negative count means the list's pointers do not describe a usable list, so nothing is
    // written.
    if (added.empty() || n < 0) {
        return done();
    }
    // With 60 dishes learned, 7 more fill the 67 places and 8 more are refused.
    if (n + static_cast<std::int64_t>(added.size()) > kCookingRegionCapacity) {
        m_context.feedback.Notice(CookingFullText());
        return done();
    }
    const Address f = At(region, 0);
    // The old ids are copied only when the list still lives elsewhere. The capacity check has
    // already kept n far below kMaxLearnedDishes, so learned holds all n ids and the index stays
    // in range.
    if (list.first != Word(f)) {
        for (std::int64_t k = 0; k < n; ++k) {
            game.WriteInt32(At(f, 4 * k), learned[static_cast<std::size_t>(k)]);
        }
    }
    std::int64_t k = n;
    for (const std::int32_t id : added) {
        game.WriteInt32(At(f, 4 * k), id);
        game.WriteInt32(At(record, 0x10), Word(f));
        // The end pointer is one past the last id and moves only after that id is written. With n
        // = 3 the first new id goes to f + 12 and the end becomes f + 16.
        game.WriteInt32(At(record, 0x14), Word(At(f, 4 * (k + 1))));
        ++k;
    }
    done();
}

void Cooking::ForgetDishes(std::vector<std::size_t> const& chosen) {
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        std::vector<std::size_t> positions = chosen;
        // Going from the highest position down keeps the remaining positions right, because a
        // removal shifts only the entries behind it. For 1 and 3, removing 3 first leaves 1 in
        // place. Repeats are dropped, as a second pass would remove the neighbour that moved in.
        std::sort(positions.begin(), positions.end(), std::greater<>());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        const Address record = Record();
        for (const std::size_t j : positions) {
            // Read afresh for each position, since the previous removal has shortened the list.
            const PointerList list = game.ReadPointerList(At(record, 0x10));
            const std::int64_t n = std::min(list.count, kMaxLearnedDishes);
            if (static_cast<std::int64_t>(j) >= n) {
                continue;
            }
            const Address f = At(list.first, 0);
            // Closes the gap by moving later ids one place down. With n = 5 and j = 3, entry 4 is
            // copied to 3 and the end becomes f + 16, leaving four ids.
            for (std::int64_t k = static_cast<std::int64_t>(j); k + 1 < n; ++k) {
                game.WriteInt32(At(f, 4 * k), game.ReadInt32(At(f, 4 * (k + 1))));
            }
            game.WriteInt32(At(record, 0x14), Word(At(f, 4 * (n - 1))));
        }
    }
    ReadCooking();
    m_context.feedback.PromptSound(1);
}

void Cooking::BulkCooking(std::size_t position) {
    GameSession& game = m_context.session;
    if (position == 0) {
        std::vector<std::size_t> all(m_dishes.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = i;
        }
        // LearnDishes refreshes the boxes and plays the sound itself, hence the early return.
        LearnDishes(all);
        return;
    }
    if (game.IsAttached() && position == 1) {
        const Address record = Record();
        // Setting the end pointer to the begin pointer makes the list empty without touching the
        // stored ids.
        game.WriteInt32(At(record, 0x14), game.ReadInt32(At(record, 0x10)));
        m_learned.clear();
    } else if (game.IsAttached() && position == 2) {
        const std::int32_t value = LeadingInt(boxes.bulkExperience);
        for (const Address threshold : Thresholds()) {
            game.WriteInt32(threshold, value);
        }
    }
    m_context.feedback.PromptSound(1);
}

void Cooking::WriteLevel(const std::string& text) {
    boxes.level = text;
    if (m_context.session.IsAttached()) {
        m_context.session.WriteInt32(At(Record(), 0xC), LeadingInt(text));
    }
}

void Cooking::WriteExperience(const std::string& text) {
    boxes.experience = text;
    if (m_context.session.IsAttached()) {
        m_context.session.WriteInt32(At(Record(), 0x4), LeadingInt(text));
    }
}

void Cooking::WriteThreshold(const std::string& text) {
    boxes.threshold = text;
    if (!m_context.session.IsAttached()) {
        return;
    }
    // From the top level on there is no next threshold, so the typed text is replaced by the same
    // "0" that ReadCooking shows.
    if (LeadingInt(boxes.level) >= kTopCookingLevel) {
        boxes.threshold = "0";
        return;
    }
    if (const std::optional<Address> next = NextThreshold()) {
        m_context.session.WriteInt32(*next, LeadingInt(text));
    }
}

}  // namespace tw
