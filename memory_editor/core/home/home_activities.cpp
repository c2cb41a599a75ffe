/*
 * Turns the home's activity map into an array of object addresses indexed by activity type less 2,
 * so callers can pick an activity by selector position without walking the map again.
 */
#include "memory_editor/core/home/home_activities.hpp"

#include <algorithm>

namespace tw {

std::array<std::int64_t, kActivityCount> ResolveHomeActivities(GameSession& game) {
    std::array<std::int64_t, kActivityCount> objects{};
    const std::int32_t home = game.ReadInt32(At(game.Attachment().homePointerAddress, 0));
    const std::int32_t header = game.ReadInt32(At(home, 0x70));
    const std::int32_t count = game.ReadInt32(At(home, 0x74));
    if (count <= 0) {
        return objects;
    }
    const std::vector<Address> nodes =
        game.WalkMap(static_cast<Address>(header), static_cast<std::size_t>(count));
    const std::size_t taken = nodes.size();
    for (std::size_t i = 0; i < taken; ++i) {
        const std::int32_t type = game.ReadInt32(At(nodes[i], kMapNodeKey));
        if (type >= kFirstActivityType &&
            type < kFirstActivityType + static_cast<std::int32_t>(kActivityCount)) {
            // Key 6 lands at index 4. Going through uint32 keeps an address of 0x80000000 or more
            // positive when it widens to 64 bits.
            objects[static_cast<std::size_t>(type - kFirstActivityType)] =
                static_cast<std::uint32_t>(game.ReadInt32(At(nodes[i], kMapNodeValue)));
        }
    }
    return objects;
}

}  // namespace tw
