#pragma once
// A game data table (equipment, skills) read once with the map walk on first need and kept
// until detach: each node's key (the id) and value (the definition's address).

#include <cstdint>
#include <map>

#include "memory_editor/core/session/game_session.hpp"

namespace tw {

inline constexpr std::int32_t kEquipmentTableLimit = 500;
inline constexpr std::int32_t kSkillTableLimit = 1000;

class GameTableCache {
  public:
    explicit GameTableCache(std::int32_t limit) : m_limit(limit) {}

    // The definition address of the id, or -1 when the table does not hold it. Reads the
    // table (header node = value at the table, count = value at table + 4) on first need.
    std::int64_t Definition(GameSession& game, std::int64_t table, std::int32_t id);
    bool IsFilled() const { return m_filled; }
    std::size_t Size() const { return m_definitions.size(); }
    void Drop() {
        m_definitions.clear();
        m_filled = false;
    }

  private:
    std::int32_t m_limit;
    bool m_filled = false;
    std::map<std::int32_t, std::int32_t> m_definitions;
};

}  // namespace tw
