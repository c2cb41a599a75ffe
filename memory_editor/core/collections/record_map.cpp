/*
 * Finds a collection's map object through its pointer address, walks its nodes and caches the
 * record addresses until Forget is called.
 */
#include "memory_editor/core/collections/record_map.hpp"

#include <algorithm>

namespace tw {

Address RecordMap::MapObject(GameSession& game) const {
    return At(game.ReadInt32(At(game.Attachment().*m_place.pointerAddress, 0)), 0);
}

const std::vector<Address>& RecordMap::Records(GameSession& game) {
    if (m_read) {
        return m_records;
    }
    const Address map = MapObject(game);
    // A negative count becomes 0 before the unsigned cast; a count of 1000 is cut to 400.
    const std::int32_t count = std::max(game.ReadInt32(At(map, m_place.countOffset)), 0);
    const std::vector<Address> nodes =
        game.WalkMap(At(game.ReadInt32(At(map, m_place.headerOffset)), 0),
                     std::min(kMaxCollectionRecords, static_cast<std::size_t>(count)));
    for (const Address node : nodes) {
        m_records.push_back(At(game.ReadInt32(At(node, 0x10)), 0));
    }
    // A separate flag keeps an empty map cached too.
    m_read = true;
    return m_records;
}

}  // namespace tw
