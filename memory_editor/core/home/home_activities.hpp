#pragma once
// The home object's activities: Hm = the value at the home pointer address; Hm + 0x70 holds the
// header node and Hm + 0x74 the entry count of the activity map, whose keys are activity
// types 2-9 and whose values are the activity objects. The activity selector
// "古剑贰建设组合框1" holds the object of type p + 2 at position p.

#include <array>
#include <cstdint>

#include "memory_editor/core/session/game_session.hpp"

namespace tw {

inline constexpr std::int32_t kFirstActivityType = 2;
inline constexpr std::size_t kActivityCount = 8;  // types 2-9
// "厨房升级": the kitchen record; its level is the int32 at + 0x4.
inline constexpr std::int32_t kKitchenActivityType = 4;
// The activity whose object holds the placed-monster map (+ 0x1C header, + 0x20 count): the
// node the game's map has at its root when it holds the eight activities in key order.
inline constexpr std::int32_t kPlacedMonsterActivityType = 5;

// Positions of the activity selector.
inline constexpr std::size_t kBuildingPosition = 1;     // "房屋建设"
inline constexpr std::size_t kKitchenPosition = 2;      // "厨房升级"
inline constexpr std::size_t kPlantingPosition = 4;     // "种植作物"
inline constexpr std::size_t kAquaculturePosition = 5;  // "水产养殖"
inline constexpr std::size_t kSearchPosition = 6;       // "搜索宝物"
inline constexpr std::size_t kConsignmentPosition = 7;  // "寄售宝物"
// Positions 0 and 3 ("未知时间") have no entries.
constexpr bool IsUnknownActivity(std::size_t position) {
    return position == 0 || position == 3 || position >= kActivityCount;
}

// Resolves the home records: the object of each activity type (index type - 2), 0 for a type
// the map does not hold.
std::array<std::int64_t, kActivityCount> ResolveHomeActivities(GameSession& game);

}  // namespace tw
