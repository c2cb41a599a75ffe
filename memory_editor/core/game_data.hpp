#pragma once
// Routines that interpret the game's memory: game texts, pointer lists, the game's ordered
// maps (red-black trees with a header node) and byte-signature search. All reads go through
// the value operations, so failed reads are seen as -1 exactly as the game data rules expect.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "memory_editor/core/process_memory_ops.hpp"
#include "platform/process_memory.hpp"

namespace tw {

// The `text read length` of the settings box "古剑贰全局设置编辑框1" when it holds "30".
inline constexpr std::uint32_t kDefaultTextReadLength = 30;

// The game's UTF-8 text at the address as GBK bytes (characters without a GBK form become
// "?", a sequence cut by the length limit one replacement character, which GBK shows as "?").
// The editor passes the result through its DisplayText before showing it. A length of 0
// reads up to the end of the memory region, as ReadMemoryBytes does. "" when unreadable.
std::string ReadGameText(ProcessMemory& memory, ProcessId process, Address address,
                         std::uint32_t textReadLength = kDefaultTextReadLength);

// A game list held as two 32-bit words: the address of the first element and the address
// one past the last. A pair that cannot be read (either word -1) or that runs backwards
// counts 0 elements.
struct PointerList {
    std::int32_t first = -1;
    std::int32_t end = -1;
    std::int32_t count = 0;  // (end - first) / 4
};
PointerList ReadPointerList(ProcessMemory& memory, ProcessId process, Address pairAddress);
// Address of element k (1-based): first + (k - 1) * 4.
Address PointerListElementAddress(const PointerList& list, std::int32_t k);
// Element k (1-based), read as ReadInt32 does (-1 when unreadable).
std::int32_t PointerListElement(ProcessMemory& memory, ProcessId process, const PointerList& list,
                                std::int32_t k);

// Offsets in a node of the game's ordered maps.
inline constexpr Address kMapNodeLeft = 0x0;
inline constexpr Address kMapNodeParent = 0x4;
inline constexpr Address kMapNodeRight = 0x8;
inline constexpr Address kMapNodeKey = 0xC;
inline constexpr Address kMapNodeValue = 0x10;
// The `node list` holds at most this many nodes.
inline constexpr std::size_t kMaxMapNodes = 15000;

// The `node list`: node addresses of the map whose header node is at the address, in
// ascending key order (in-order from the root, the header's parent link). A child link is not
// followed when it equals the header address or the parent of the node it leaves from (the
// node two levels above the child), which ends runs of failed reads (-1). At most kMaxMapNodes
// nodes; a damaged map that loops is left after 2 * kMaxMapNodes visited nodes. `limit` ends
// the walk once that many nodes are collected: callers pass the count they will take, so a
// damaged map costs no more reads than its useful part.
std::vector<Address> WalkMap(ProcessMemory& memory, ProcessId process, Address headerNode,
                             std::size_t limit = kMaxMapNodes);

// The signature's bytes: blanks (space, tab, CR, LF) removed, then every pair of characters
// one hexadecimal byte. A text that leaves an odd digit count or a character that is not a
// hexadecimal digit gives an empty run (a signature that cannot be found).
ByteRun PatternBytes(std::string_view signature);

enum class FindPatternMode : std::int32_t {
    ProbeAddress = 1,  // probe hit: the probe address; scan: the found address
    ProbeValue = 2,    // probe hit: the probe value; scan: the 32-bit value at the found address
    Scan = 3,          // no probe; the found address
};

struct PatternSearch {
    std::string_view signature;
    Address start = 0;
    std::int32_t occurrence = 1;  // the wanted occurrence, counting from 1
    std::int32_t offset = 0;      // added to each found position
    Address probeAddress = 0;
    std::int32_t probeValue = 0;
    FindPatternMode mode = FindPatternMode::Scan;
};

inline constexpr std::int32_t kPatternWindowCount = 1500;
inline constexpr std::uint32_t kPatternWindowSize = 30000;
// A window without a match moves on by this minus the signature length.
inline constexpr std::int32_t kPatternWindowAdvance = 19999;

// The probe or the scan of 1500 windows of 30000 bytes from the start; an address, the value
// stored at one (mode 2), or -1. A scan (not a probe hit) clears the match list first and
// appends window start + index + offset for every occurrence found.
std::int64_t FindPattern(ProcessMemory& memory, ProcessId process, const PatternSearch& search,
                         std::vector<Address>& matchList);

}  // namespace tw
