/*
 * Edits a red-black tree in place through single reads and writes of the game's memory. Insert and
 * Erase first relink nodes and keep the header's first, last and root links right, then hand over
 * to a fixup that recolours and rotates until the tree is balanced again. No tree state is cached
 * here: each link and colour is read afresh, so the order of the writes decides what later reads
 * see.
 */
#include "memory_editor/core/equipment_bags/game_tree.hpp"

namespace tw {

Address GameTree::Link(Address node, Address offset) {
    // The unsigned step prevents sign extension of a link such as 0x80001000, which must compare
    // equal to the same address held in m_header.
    return static_cast<Address>(static_cast<std::uint32_t>(m_game.ReadInt32(At(node, offset))));
}

bool GameTree::IsRed(Address n) {
    return n != m_header && m_game.ReadByte(At(n, kMapNodeColour), kMapBlack) == kMapRed;
}

void GameTree::SetColour(Address n, std::int32_t colour) {
    // Fixups may pass the header as a missing child; its memory must not receive a colour.
    if (n == m_header) {
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(colour);
    m_game.WriteBytes(At(n, kMapNodeColour), std::span(&byte, 1));
}

Address GameTree::Minimum(Address n) {
    for (int depth = 0; depth < kMaxMapDepth && Left(n) != m_header; ++depth) {
        n = Left(n);
    }
    return n;
}

Address GameTree::Maximum(Address n) {
    for (int depth = 0; depth < kMaxMapDepth && Right(n) != m_header; ++depth) {
        n = Right(n);
    }
    return n;
}

std::optional<Address> GameTree::Find(std::int32_t key) {
    Address x = Root();
    for (int depth = 0; depth < kMaxMapDepth && x != m_header; ++depth) {
        const std::int32_t k = Key(x);
        if (k == key) {
            return x;
        }
        // Equal keys are inserted to the right, so with duplicates this returns the one nearest
        // the root.
        x = key < k ? Left(x) : Right(x);
    }
    return std::nullopt;
}

bool GameTree::CanInsert(std::int32_t key) {
    Address x = Root();
    for (int depth = 0; depth < kMaxMapDepth; ++depth) {
        // Tested before descending, so an empty map succeeds at once and a path of 95 nodes still
        // passes, while one of 96 is refused.
        if (x == m_header) {
            return true;
        }
        x = key < Key(x) ? Left(x) : Right(x);
    }
    return false;
}

bool GameTree::Insert(Address node, std::int32_t key) {
    // This check comes before any write and is what lets the loop below run without its own bound.
    if (!CanInsert(key)) {
        return false;
    }
    Address parent = m_header;
    Address x = Root();
    bool goLeft = true;
    while (x != m_header) {
        parent = x;
        goLeft = key < Key(x);
        x = goLeft ? Left(x) : Right(x);
    }
    SetLeft(node, m_header);
    SetRight(node, m_header);
    SetParent(node, parent);
    SetColour(node, kMapRed);
    // In an empty map the new node is root, first and last at once.
    if (parent == m_header) {
        SetRoot(node);
        SetLeft(m_header, node);
        SetRight(m_header, node);
    } else if (goLeft) {
        SetLeft(parent, node);
        // Only a left child of the first node can precede it, so no search for the new minimum is
        // needed.
        if (Left(m_header) == parent) {
            SetLeft(m_header, node);
        }
    } else {
        SetRight(parent, node);
        if (Right(m_header) == parent) {
            SetRight(m_header, node);
        }
    }
    InsertFixup(node);
    return true;
}

// Lifts x's right child y above x; y must be a real node. Key order is unchanged, so the header's
// first and last links stay valid.
void GameTree::RotateLeft(Address x) {
    const Address y = Right(x);
    SetRight(x, Left(y));
    // The header's parent field holds the root, so writing it for a missing child would lose the
    // root.
    if (Left(y) != m_header) {
        SetParent(Left(y), x);
    }
    const Address p = Parent(x);
    SetParent(y, p);
    // The root is tested first because its parent is the header, whose left and right links are
    // the first and last nodes rather than children.
    if (x == Root()) {
        SetRoot(y);
    } else if (x == Left(p)) {
        SetLeft(p, y);
    } else {
        SetRight(p, y);
    }
    SetLeft(y, x);
    SetParent(x, y);
}

void GameTree::RotateRight(Address x) {
    const Address y = Left(x);
    SetLeft(x, Right(y));
    if (Right(y) != m_header) {
        SetParent(Right(y), x);
    }
    const Address p = Parent(x);
    SetParent(y, p);
    if (x == Root()) {
        SetRoot(y);
    } else if (x == Right(p)) {
        SetRight(p, y);
    } else {
        SetLeft(p, y);
    }
    SetRight(y, x);
    SetParent(x, y);
}

// Repairs a red node under a red parent. A red uncle lets the conflict move two levels up by
// recolouring; otherwise one or two rotations end it.
void GameTree::InsertFixup(Address z) {
    for (int step = 0; step < kMaxMapDepth && z != Root() && IsRed(Parent(z)); ++step) {
        const Address p = Parent(z);
        const Address g = Parent(p);
        if (p == Left(g)) {
            const Address uncle = Right(g);
            if (IsRed(uncle)) {
                SetColour(p, kMapBlack);
                SetColour(uncle, kMapBlack);
                SetColour(g, kMapRed);
                z = g;
                continue;
            }
            // An inner child is first turned into an outer one. Inserting 30, 10, 20 rotates 10
            // left under 20, then 30 right, leaving 20 above 10 and 30.
            if (z == Right(p)) {
                z = p;
                RotateLeft(z);
            }
            SetColour(Parent(z), kMapBlack);
            SetColour(Parent(Parent(z)), kMapRed);
            RotateRight(Parent(Parent(z)));
        } else {
            const Address uncle = Left(g);
            if (IsRed(uncle)) {
                SetColour(p, kMapBlack);
                SetColour(uncle, kMapBlack);
                SetColour(g, kMapRed);
                z = g;
                continue;
            }
            if (z == Left(p)) {
                z = p;
                RotateRight(z);
            }
            SetColour(Parent(z), kMapBlack);
            SetColour(Parent(Parent(z)), kMapRed);
            RotateLeft(Parent(Parent(z)));
        }
    }
    // Recolouring may have turned the root red.
    SetColour(Root(), kMapBlack);
}

void GameTree::Erase(Address z) {
    Address y = z;  // the node that leaves its place
    Address x;      // the child that takes y's place (the header for none)
    Address xParent;
    if (Left(z) == m_header) {
        x = Right(z);
    } else if (Right(z) == m_header) {
        x = Left(z);
    } else {
        // With two children, z is replaced by its successor, which has no left child. Erasing 20
        // from 20 over 10 and 30, with 25 left of 30, moves 25 to the top.
        y = Minimum(Right(z));
        x = Right(y);
    }
    bool removedBlack;
    if (y == z) {
        // Kept separately because x may be the header, whose parent field is the root and not the
        // place x fills.
        xParent = Parent(z);
        if (x != m_header) {
            SetParent(x, xParent);
        }
        if (Root() == z) {
            SetRoot(x);
        } else if (Left(xParent) == z) {
            SetLeft(xParent, x);
        } else {
            SetRight(xParent, x);
        }
        if (Left(m_header) == z) {
            // The first node has no left child, so its successor is the smallest node under x, or
            // the parent when x is missing.
            SetLeft(m_header, x == m_header ? xParent : Minimum(x));
        }
        if (Right(m_header) == z) {
            SetRight(m_header, x == m_header ? xParent : Maximum(x));
        }
        removedBlack = !IsRed(z);
    } else {
        // The successor y takes z's place and colour.
        SetParent(Left(z), y);
        SetLeft(y, Left(z));
        if (y == Right(z)) {
            xParent = y;
        } else {
            xParent = Parent(y);
            if (x != m_header) {
                SetParent(x, xParent);
            }
            SetLeft(xParent, x);
            SetRight(y, Right(z));
            SetParent(Right(z), y);
        }
        const Address p = Parent(z);
        if (Root() == z) {
            SetRoot(y);
        } else if (Left(p) == z) {
            SetLeft(p, y);
        } else {
            SetRight(p, y);
        }
        SetParent(y, p);
        // y's own colour must be read before it takes z's, since the black count changes at the
        // place y left.
        removedBlack = !IsRed(y);
        SetColour(y, IsRed(z) ? kMapRed : kMapBlack);
    }
    // Unlinking a red node leaves the black count of every path unchanged.
    if (removedBlack) {
        EraseFixup(x, xParent);
    }
}

// The paths through x are one black short. Each round either moves that shortage up to xParent or
// ends it with rotations around the sibling w.
void GameTree::EraseFixup(Address x, Address xParent) {
    for (int step = 0; step < kMaxMapDepth && x != Root() && !IsRed(x); ++step) {
        if (x == Left(xParent)) {
            Address w = Right(xParent);
            // A red sibling is rotated above xParent, so that the cases below work with a black
            // one.
            if (IsRed(w)) {
                SetColour(w, kMapBlack);
                SetColour(xParent, kMapRed);
                RotateLeft(xParent);
                w = Right(xParent);
            }
            // The header's links lead to the first and last nodes, so they must not be tested as a
            // sibling's children.
            if (w == m_header) {
                x = xParent;
                xParent = Parent(x);
            } else if (!IsRed(Left(w)) && !IsRed(Right(w))) {
                SetColour(w, kMapRed);
                x = xParent;
                xParent = Parent(x);
            } else {
                // The final rotation needs a red child on the far side of w; a red near child is
                // rotated there first.
                if (!IsRed(Right(w))) {
                    SetColour(Left(w), kMapBlack);
                    SetColour(w, kMapRed);
                    RotateRight(w);
                    w = Right(xParent);
                }
                // w inherits xParent's colour, so the paths above see no change, while the
                // rotation adds the black that x's side lacked.
                SetColour(w, IsRed(xParent) ? kMapRed : kMapBlack);
                SetColour(xParent, kMapBlack);
                SetColour(Right(w), kMapBlack);
                RotateLeft(xParent);
                break;
            }
        } else {
            // Mirror case: x is the right child, so the far side of w is its left.
            Address w = Left(xParent);
            if (IsRed(w)) {
                SetColour(w, kMapBlack);
                SetColour(xParent, kMapRed);
                RotateRight(xParent);
                w = Left(xParent);
            }
            if (w == m_header) {
                x = xParent;
                xParent = Parent(x);
            } else if (!IsRed(Left(w)) && !IsRed(Right(w))) {
                SetColour(w, kMapRed);
                x = xParent;
                xParent = Parent(x);
            } else {
                if (!IsRed(Left(w))) {
                    SetColour(Right(w), kMapBlack);
                    SetColour(w, kMapRed);
                    RotateLeft(w);
                    w = Left(xParent);
                }
                SetColour(w, IsRed(xParent) ? kMapRed : kMapBlack);
                SetColour(xParent, kMapBlack);
                SetColour(Left(w), kMapBlack);
                RotateRight(xParent);
                break;
            }
        }
    }
    // If the loop stopped at a red x, painting it black supplies the missing black.
    SetColour(x, kMapBlack);
    SetColour(Root(), kMapBlack);
}

}  // namespace tw
