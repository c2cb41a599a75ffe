/*
 * Copies the ids and definition addresses of the game's equipment table into a local list, so
 * later lookups scan that list instead of game memory.
 */
#include "memory_editor/core/equipment_bags/equipment_piece.hpp"

#include <algorithm>

namespace tw {

void EquipmentTableCache::Fill(GameSession& session) {
    const std::int64_t table = session.Attachment().equipmentTable;
    if (m_filled || table <= 0) {
        return;
    }
    const std::int32_t count = session.ReadInt32(At(table, 4));
    // A count of -1 becomes 0 and 900 becomes 500.
    const std::vector<Address> nodes = session.WalkMap(
        At(session.ReadInt32(At(table, 0)), 0),
        std::min(static_cast<std::size_t>(std::max(count, 0)), kMaxEquipmentTableEntries));
    for (const Address node : nodes) {
        // Going through unsigned keeps high addresses positive, distinct from the -1 of a failed
        // lookup.
        m_entries.push_back({session.ReadInt32(At(node, 0xC)),
                             static_cast<std::uint32_t>(session.ReadInt32(At(node, 0x10)))});
    }
    m_filled = true;
}

std::int64_t EquipmentTableCache::Definition(std::int32_t id) const {
    for (const Entry& entry : m_entries) {
        if (entry.id == id) {
            return entry.definition;
        }
    }
    return -1;
}

}  // namespace tw
