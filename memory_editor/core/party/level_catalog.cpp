/*
 * Finds catalog rows by arithmetic on the fixed block size: an id gives a block, then block and
 * level give a row index, which is checked against the row's own fields.
 */
#include "memory_editor/core/party/level_catalog.hpp"

#include "common/text/number.hpp"

namespace tw {

std::optional<int> LevelCatalogBlock(const Game2Catalog& catalog, std::string_view idText) {
    for (int block = 0; block < kLevelCatalogBlocks; ++block) {
        const std::size_t first = static_cast<std::size_t>(block * kLevelsPerBlock);
        if (first < catalog.RowCount() && catalog.Field(first, 1) == idText) {
            return block;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> LevelCatalogRow(const Game2Catalog& catalog, int block, int level) {
    if (block < 0 || block >= kLevelCatalogBlocks || level < 1 || level > kLevelsPerBlock) {
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(block * kLevelsPerBlock + level - 1);
    const std::size_t first = static_cast<std::size_t>(block * kLevelsPerBlock);
    // Block 1, level 3 is index 62, and its id is compared with that of row 60. The range test
    // comes first so that no field past the end is asked for.
    if (index >= catalog.RowCount() || catalog.Field(index, 1) != catalog.Field(first, 1) ||
        !FieldEqualsNumber(catalog.Field(index, 2), level)) {
        return std::nullopt;
    }
    return index;
}

}  // namespace tw
