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

// Resolves the home records: the object of each activity type (index type - 2), 0 for a type
// the map does not hold.
std::array<std::int64_t, kActivityCount> ResolveHomeActivities(GameSession& game);

}  // namespace tw
