#include "memory_editor/core/party/game_table_cache.hpp"

#include <algorithm>

namespace tw {

std::int64_t GameTableCache::Definition(GameSession& game, std::int64_t table, std::int32_t id) {
    if (!m_filled && game.IsAttached()) {
        const std::int32_t header = game.ReadInt32(At(table, 0));
        const std::int32_t count = std::min(game.ReadInt32(At(table, 4)), m_limit);
        const std::vector<Address> nodes =
            game.WalkMap(At(header, 0), static_cast<std::size_t>(std::max(count, 0)));
        for (const Address node : nodes) {
            // The first node of an id wins, as a search through the kept list would find it.
            m_definitions.emplace(game.ReadInt32(At(node, kMapNodeKey)),
                                  game.ReadInt32(At(node, kMapNodeValue)));
        }
        m_filled = true;
    }
    const auto found = m_definitions.find(id);
    return found == m_definitions.end() ? -1 : found->second;
}

}  // namespace tw
