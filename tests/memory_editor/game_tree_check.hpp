#pragma once
// Walks one of the game's ordered maps in a simulated image and checks it is a sound
// red-black tree: keys ascending, parent links right, no red node with a red child, the same
// number of black nodes on every path, a black root and the header's first/root/last links.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/memory_editor/simulated_editor.hpp"

namespace tw {

struct GameTreeReport {
    std::string fault;  // empty: sound
    std::vector<std::int32_t> keys;
    std::vector<Address> nodes;
};

inline GameTreeReport CheckGameTree(SimulatedEditor& editor, Address header) {
    GameTreeReport report;
    const auto link = [&](Address node, Address offset) {
        return static_cast<Address>(static_cast<std::uint32_t>(editor.Int(node + offset)));
    };
    const auto red = [&](Address node) {
        return node != header && (editor.Int(node + 0x14) & 0xFF) == 0;
    };
    // Returns the black height, or -1 after recording a fault.
    const auto walk = [&](auto& self, Address node, Address parent, int depth) -> int {
        if (node == header) {
            return 1;
        }
        if (depth > 64 || !report.fault.empty()) {
            report.fault = "too deep";
            return -1;
        }
        if (link(node, 0x4) != parent) {
            report.fault = "parent link wrong at key " + std::to_string(editor.Int(node + 0xC));
            return -1;
        }
        if (red(node) && (red(link(node, 0x0)) || red(link(node, 0x8)))) {
            report.fault = "red node with a red child";
            return -1;
        }
        const int left = self(self, link(node, 0x0), node, depth + 1);
        report.keys.push_back(editor.Int(node + 0xC));
        report.nodes.push_back(node);
        const int right = self(self, link(node, 0x8), node, depth + 1);
        if (left < 0 || right < 0) {
            return -1;
        }
        if (left != right) {
            report.fault = "black heights differ";
            return -1;
        }
        return left + (red(node) ? 0 : 1);
    };
    const Address root = link(header, 0x4);
    if (root != header && red(root)) {
        report.fault = "red root";
    }
    walk(walk, root, header, 0);
    for (std::size_t i = 1; i < report.keys.size() && report.fault.empty(); ++i) {
        if (report.keys[i - 1] >= report.keys[i]) {
            report.fault = "keys out of order";
        }
    }
    if (report.fault.empty()) {
        const Address first = report.nodes.empty() ? header : report.nodes.front();
        const Address last = report.nodes.empty() ? header : report.nodes.back();
        if (link(header, 0x0) != first || link(header, 0x8) != last) {
            report.fault = "header's first or last link wrong";
        }
    }
    return report;
}

}  // namespace tw
