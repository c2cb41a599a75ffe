#pragma once
// The names the page "战斗" gives to fighters, challenges and loot (GBK, shown through
// DisplayText): our side from the built-in character names, enemies from the monster
// catalog, challenges from the achievement catalog, loot from the item catalog, each with its
// category label in front while "显示分类名称" is ticked.

#include <cstdint>
#include <string>

#include "memory_editor/core/catalogs/game2_catalogs.hpp"

namespace tw {

// The built-in name of an our-side fighter's id (compared as text); "未知人物" when unknown.
std::string OurFighterName(std::int32_t id);
// The monster's name; "【未】=" and the id when the catalog lacks it.
std::string EnemyFighterName(const Game2Catalogs& catalogs, std::int32_t id, bool categoryLabels);
// The achievement's name; "未知成就=" and the id when the catalog lacks it.
std::string ChallengeName(const Game2Catalogs& catalogs, std::int32_t id, bool categoryLabels);
// The item's name; "未知物品" directly followed by the id when the catalog lacks it.
std::string LootName(const Game2Catalogs& catalogs, std::int32_t id, bool categoryLabels);

}  // namespace tw
