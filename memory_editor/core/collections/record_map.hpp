#pragma once
// The record addresses of a collection the game keeps as an ordered map: the value at the
// collection's pointer address is the map object M, which holds the header node and the entry
// count; node i's record is the value at node + 0x10. The addresses are read once after an
// attach and kept until the game is gone.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "memory_editor/core/session/game_session.hpp"

namespace tw {

// At most this many records of one collection are read.
inline constexpr std::size_t kMaxCollectionRecords = 400;

// Where a collection's map lies.
struct RecordMapPlace {
    std::int64_t GameAttachment::*pointerAddress = nullptr;
    std::uint32_t headerOffset = 4;
    std::uint32_t countOffset = 8;
};

class RecordMap {
  public:
    explicit RecordMap(RecordMapPlace place) : m_place(place) {}

    // The map object M, read afresh.
    Address MapObject(GameSession& game) const;
    // The record addresses in map order (the first `count` nodes), read on first need.
    const std::vector<Address>& Records(GameSession& game);
    void Forget() {
        m_records.clear();
        m_read = false;
    }

  private:
    RecordMapPlace m_place;
    std::vector<Address> m_records;
    bool m_read = false;
};

}  // namespace tw
