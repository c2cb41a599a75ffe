#pragma once
// Inserting into and unlinking from one of the game's ordered maps in the game's memory, as
// the game's own red-black tree does it: nodes hold the left link at +0x0, the parent at +0x4,
// the right link at +0x8, the key at +0xC and the colour byte at +0x14 (0 red, 1 black); the
// header node's left link is the first node, its parent the root, its right link the last
// node, and a child link equal to the header means "none". Every step is bounded, so a
// damaged map is refused instead of walked for ever.

#include <cstdint>
#include <optional>

#include "memory_editor/core/session/game_session.hpp"

namespace tw {

inline constexpr Address kMapNodeColour = 0x14;
inline constexpr std::int32_t kMapRed = 0;
inline constexpr std::int32_t kMapBlack = 1;
// No sound map of a few thousand entries is deeper than this.
inline constexpr int kMaxMapDepth = 96;

class GameTree {
  public:
    GameTree(GameSession& session, Address header) : m_game(session), m_header(header) {}

    // The node holding the key, or nothing (also when the walk does not end).
    std::optional<Address> Find(std::int32_t key);
    // Whether the node could be inserted: the walk to its place ends within kMaxMapDepth.
    bool CanInsert(std::int32_t key);
    // Links a node whose key is already written (left, parent, right, colour are set here)
    // at its key's place and rebalances. False, with nothing written, when the walk fails.
    bool Insert(Address node, std::int32_t key);
    // Unlinks a node of this map and rebalances. The node's own words are left alone.
    void Erase(Address node);

  private:
    Address Left(Address n) { return Link(n, 0x0); }
    Address Parent(Address n) { return Link(n, 0x4); }
    Address Right(Address n) { return Link(n, 0x8); }
    Address Root() { return Parent(m_header); }
    Address Link(Address node, Address offset);
    void SetLeft(Address n, Address v) { m_game.WriteInt32(At(n, 0x0), Value(v)); }
    void SetParent(Address n, Address v) { m_game.WriteInt32(At(n, 0x4), Value(v)); }
    void SetRight(Address n, Address v) { m_game.WriteInt32(At(n, 0x8), Value(v)); }
    void SetRoot(Address v) { SetParent(m_header, v); }
    // The header stands for every missing child, which is black.
    bool IsRed(Address n);
    void SetColour(Address n, std::int32_t colour);
    std::int32_t Key(Address n) { return m_game.ReadInt32(At(n, 0xC)); }
    Address Minimum(Address n);
    Address Maximum(Address n);
    void RotateLeft(Address x);
    void RotateRight(Address x);
    void InsertFixup(Address z);
    void EraseFixup(Address x, Address xParent);
    static std::int32_t Value(Address a) { return static_cast<std::int32_t>(a); }

    GameSession& m_game;
    Address m_header;
};

}  // namespace tw
