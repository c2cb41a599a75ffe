/*
 * Turns ids read from the game into the GBK names that the battle grid and the fighter selector
 * show. Our side uses the built-in names, while enemies, challenges and loot are looked up in
 * their catalog, with a category label in front when asked. An id missing from its catalog gives a
 * fallback text that carries the id, so the row can still be identified. The fallback literals are
 * UTF-8 and are converted once, at first use.
 */
#include "memory_editor/core/battle/battle_names.hpp"

#include <optional>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/catalogs/character_names.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// The row's first column as the label number it chooses (column value + 1).
std::int64_t LabelNumber(const Game2Catalog& catalog, std::size_t row) {
    // The column counts from 0 and the labels from 1, so column value 0 picks label 1. The cast
    // comes before the addition, so the largest 32-bit value cannot overflow.
    return static_cast<std::int64_t>(LeadingInt(catalog.Field(row, 1))) + 1;
}

// Name of the row holding the id, with the list's label in front when asked; nothing when
// the catalog lacks the id.
std::optional<std::string> CatalogName(const Game2Catalog& catalog, std::int32_t id,
                                       Game2LabelList list, bool categoryLabels) {
    const std::optional<std::size_t> row = catalog.FindById(id);
    if (!row) {
        return std::nullopt;
    }
    std::string name;
    if (categoryLabels) {
        name += Game2CategoryLabel(list, LabelNumber(catalog, *row));
    }
    name += catalog.Name(*row);
    return name;
}

}  // namespace

std::string OurFighterName(std::int32_t id) {
    return BuiltInCharacterName(IntText(id));
}

std::string EnemyFighterName(const Game2Catalogs& catalogs, std::int32_t id, bool categoryLabels) {
    static const std::string kUnknownLabel = Utf8ToGbk("【未】");
    const Game2Catalog& monsters = catalogs.Get(Game2CatalogKind::Monster);
    const std::optional<std::size_t> row = monsters.FindById(id);
    if (!row) {
        return kUnknownLabel + "=" + IntText(id);
    }
    std::string name;
    if (categoryLabels) {
        // Monster categories 0-8 have labels; any other category shows as unknown.
        const std::int32_t category = LeadingInt(monsters.Field(*row, 1));
        // Category 0 asks for label 1 and category 8 for label 9. The monster's name still follows
        // when the category is unknown.
        name += category >= 0 && category <= 8
                    ? std::string(Game2CategoryLabel(Game2LabelList::Monsters, category + 1))
                    : kUnknownLabel;
    }
    name += monsters.Name(*row);
    return name;
}

std::string ChallengeName(const Game2Catalogs& catalogs, std::int32_t id, bool categoryLabels) {
    static const std::string kUnknown = Utf8ToGbk("未知成就=");
    return CatalogName(catalogs.Get(Game2CatalogKind::Achievement), id,
                       Game2LabelList::Achievements, categoryLabels)
        .value_or(kUnknown + IntText(id));
}

std::string LootName(const Game2Catalogs& catalogs, std::int32_t id, bool categoryLabels) {
    static const std::string kUnknown = Utf8ToGbk("未知物品");
    return CatalogName(catalogs.Get(Game2CatalogKind::Item), id, Game2LabelList::Items,
                       categoryLabels)
        .value_or(kUnknown + IntText(id));
}

}  // namespace tw
