#pragma once
// The level attribute catalog: five blocks of 60 rows (characters 102, 101, 103, 104, 107),
// each row "id|level|精|神|气|攻|防|敏|运|术|木|火|土|金|水|星蕴|经验|".

#include <optional>
#include <string>
#include <string_view>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"

namespace tw {

inline constexpr int kLevelCatalogBlocks = 5;
inline constexpr int kLevelsPerBlock = 60;

// The block (0-4) whose first row's first field equals the id text; none when no block does.
std::optional<int> LevelCatalogBlock(const Game2Catalog& catalog, std::string_view idText);
// The 0-based index of the row of that block and level (1-60), only when the row is there and
// names the block's character and that level: a short or damaged catalog gives none rather
// than zeros.
std::optional<std::size_t> LevelCatalogRow(const Game2Catalog& catalog, int block, int level);

}  // namespace tw
