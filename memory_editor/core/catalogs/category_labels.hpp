#pragma once
// The fixed category label lists that prefix catalog names ("【攻击】飞镖"), as GBK bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class Game2LabelList {
    Items,
    Dishes,
    Equipment,
    ChivalryQuests,
    Monsters,
    Entries,
    Achievements,
    Letters,
};

// The labels of a list in their order (label number n is element n - 1).
const std::vector<std::string>& Game2CategoryLabels(Game2LabelList list);

// Label number n (1-based) of a list; empty when the list has no such label.
std::string_view Game2CategoryLabel(Game2LabelList list, std::int64_t number);

}  // namespace tw
