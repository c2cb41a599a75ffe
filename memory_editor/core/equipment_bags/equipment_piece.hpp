#pragma once
// The game's record of one piece of equipment (64 bytes), shared by the equipment bags and the
// pieces a character wears, and the equipment table cache: the game's equipment definitions
// by id, read once after attach.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory_editor/core/session/game_session.hpp"

namespace tw {

namespace piece {
inline constexpr Address kTypeWord = 0x00;
inline constexpr Address kItemKey = 0x04;
inline constexpr Address kCreatedA = 0x08;
inline constexpr Address kCreatedB = 0x0C;
inline constexpr Address kSpiritStone = 0x14;
inline constexpr Address kElements = 0x20;  // 木, 火, 水, 土, 金
inline constexpr Address kDefinition = 0x34;
inline constexpr Address kEquipmentId = 0x38;
inline constexpr std::uint32_t kSize = 0x40;
// The type word of the pieces the editor creates.
inline constexpr std::int32_t kCreatedTypeWord = 0x017E3D3C;
}  // namespace piece

// Element k (1-5) of a piece.
constexpr Address PieceElementAddress(Address piece, int k) {
    return At(static_cast<std::int64_t>(piece), piece::kElements + 4 * (k - 1));
}

inline constexpr std::size_t kMaxEquipmentTableEntries = 500;

class EquipmentTableCache {
  public:
    // Reads the table on first need (nothing while the table is unknown).
    void Fill(GameSession& session);
    // The definition address of an equipment id, or -1 when the table has none.
    std::int64_t Definition(std::int32_t id) const;
    bool Filled() const { return m_filled; }
    void Clear() {
        m_entries.clear();
        m_filled = false;
    }

  private:
    struct Entry {
        std::int32_t id;
        std::int64_t definition;
    };
    std::vector<Entry> m_entries;
    bool m_filled = false;
};

}  // namespace tw
