#include "simulator/game_map.hpp"

#include <algorithm>
#include <stdexcept>

namespace tw {

namespace {

constexpr std::uint32_t kLeft = 0x0;
constexpr std::uint32_t kParent = 0x4;
constexpr std::uint32_t kRight = 0x8;
constexpr std::uint32_t kKey = 0xC;
constexpr std::uint32_t kValue = 0x10;

int TreeHeight(std::size_t count) {
    int height = 0;
    while (count > 0) {
        ++height;
        count /= 2;
    }
    return height;
}

struct Linker {
    ImageBuilder& image;
    const GameMap& map;
    int fullDepth;  // depth of the deepest complete level; nodes below it are red

    // Links nodes [first, last) as the subtree under `parent`; returns its root or the header.
    Address Link(std::size_t first, std::size_t last, Address parent, int depth) {
        if (first >= last) {
            return map.header;
        }
        const std::size_t middle = first + (last - first) / 2;
        const Address node = map.nodes[middle];
        image.Write32(node + kParent, parent);
        image.Write32(node + kLeft, Link(first, middle, node, depth + 1));
        image.Write32(node + kRight, Link(middle + 1, last, node, depth + 1));
        image.Write8(node + kMapNodeColour, depth > fullDepth ? 0 : 1);
        return node;
    }
};

}  // namespace

GameMap BuildGameMap(ImageBuilder& image,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries,
                     std::uint32_t nodeSize) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i - 1].first >= entries[i].first) {
            throw std::logic_error("map keys must ascend");
        }
    }
    GameMap map;
    map.header = image.Allocate(kMapNodeSize);
    image.Write8(map.header + kMapNodeColour, 0);  // the header is red, as in the game's maps
    for (const auto& [key, value] : entries) {
        const Address node = image.Allocate(std::max(nodeSize, kMapNodeSize));
        image.Write32(node + kKey, key);
        image.Write32(node + kValue, value);
        map.nodes.push_back(node);
    }
    // Halving splits give leaves on at most two levels; colouring every node of the partial
    // lowest level red keeps the black height equal on every path.
    const int height = TreeHeight(map.nodes.size());
    const bool perfect = map.nodes.size() + 1 == (std::size_t(1) << height);
    Linker linker{image, map, perfect ? height : height - 1};
    const Address root = linker.Link(0, map.nodes.size(), map.header, 1);
    image.Write32(map.header + kParent, root);
    image.Write32(map.header + kLeft, map.nodes.empty() ? map.header : map.nodes.front());
    image.Write32(map.header + kRight, map.nodes.empty() ? map.header : map.nodes.back());
    return map;
}

}  // namespace tw
