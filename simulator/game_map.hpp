#pragma once
// The game's ordered maps as they lie in its memory: red-black trees whose nodes hold the left
// link at +0x0, the parent link at +0x4, the right link at +0x8, the key at +0xC and the value
// at +0x10, with a header node whose left link is the first node, whose parent link is the
// root and whose right link is the last node. A child link equal to the header means "none".

#include <cstdint>
#include <utility>
#include <vector>

#include "simulator/image_builder.hpp"

namespace tw {

inline constexpr std::uint32_t kMapNodeSize = 0x18;  // colour byte at +0x14 (0 red, 1 black)
inline constexpr std::uint32_t kMapNodeColour = 0x14;

struct GameMap {
    Address header = 0;
    std::vector<Address> nodes;  // in ascending key order
};

// Allocates a header node and one node per entry (keys ascending and distinct) and links them
// as a balanced red-black tree. No entries give an empty map (all header links to itself).
// Nodes of maps whose values lie further on are larger than kMapNodeSize.
GameMap BuildGameMap(ImageBuilder& image,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries,
                     std::uint32_t nodeSize = kMapNodeSize);

}  // namespace tw
