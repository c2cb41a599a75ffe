#include "memory_editor/core/game_data.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <utility>

#include "common/text/codecs.hpp"

namespace tw {

namespace {

constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;

// Brent's cycle detection over the frames of one left run of the map walk (each frame is its
// node and its parent; the next frame follows from the node's left link alone). Costs no reads:
// it only compares the frames the walk visits anyway.
class LeftRunLoopWatch {
  public:
    void Start(Address node, Address parent) {
        m_saved = {node, parent};
        m_power = 1;
        m_steps = 0;
    }
    // Whether the run's next frame was seen before in this run, so the run never ends.
    bool Loops(Address node, Address parent) {
        if (m_saved.first == node && m_saved.second == parent) {
            return true;
        }
        if (++m_steps == m_power) {
            m_saved = {node, parent};
            m_power *= 2;
            m_steps = 0;
        }
        return false;
    }

  private:
    std::pair<Address, Address> m_saved;
    std::size_t m_power = 1;
    std::size_t m_steps = 0;
};

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The first occurrence of a signature in a window: glibc's memmem where it exists (several
// times faster than a generic search), Boyer-Moore-Horspool elsewhere.
class PatternFinder {
  public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

#if defined(__GLIBC__)
    explicit PatternFinder(const ByteRun& pattern) : m_pattern(pattern) {}
#else
    explicit PatternFinder(const ByteRun& pattern)
        : m_pattern(pattern), m_searcher(pattern.begin(), pattern.end()) {}
#endif

    // Index of the first occurrence starting at or after `from`.
    std::size_t Find(std::span<const unsigned char> window, std::size_t from) const {
        if (from >= window.size() || window.size() - from < m_pattern.size()) {
            return kNotFound;
        }
#if defined(__GLIBC__)
        const void* hit =
            memmem(window.data() + from, window.size() - from, m_pattern.data(), m_pattern.size());
        return hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(hit) -
                                              window.data())
                   : kNotFound;
#else
        const auto hit = std::search(window.begin() + from, window.end(), m_searcher);
        return hit == window.end() ? kNotFound : static_cast<std::size_t>(hit - window.begin());
#endif
    }

  private:
    const ByteRun& m_pattern;
#if !defined(__GLIBC__)
    std::boyer_moore_horspool_searcher<ByteRun::const_iterator> m_searcher;
#endif
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string ReadGameText(ProcessMemory& memory, ProcessId process, Address address,
                         std::uint32_t textReadLength) {
    const ByteRun bytes = ReadMemoryBytes(memory, process, address, textReadLength);
    // UTF-8 never uses a zero byte inside a character, so the text before the first zero
    // character is the text before the first zero byte. A character cut by the length limit
    // decodes as one replacement character, which has no GBK form and becomes "?".
    const auto zero = std::ranges::find(bytes, 0);
    const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<std::size_t>(zero - bytes.begin()));
    return Utf8ToGbk(utf8);
}

PointerList ReadPointerList(ProcessMemory& memory, ProcessId process, Address pairAddress) {
    PointerList list;
    list.first = ReadInt32(memory, process, pairAddress);
    list.end = ReadInt32(memory, process, pairAddress + 4);
    const auto first = static_cast<std::uint32_t>(list.first);
    const auto end = static_cast<std::uint32_t>(list.end);
    if (list.first != -1 && list.end != -1 && end >= first) {
        list.count = static_cast<std::int32_t>(
            std::min<std::uint32_t>((end - first) / 4, std::numeric_limits<std::int32_t>::max()));
    }
    return list;
}

Address PointerListElementAddress(const PointerList& list, std::int32_t k) {
    return static_cast<Address>(list.first) + static_cast<Address>(k - 1) * 4;
}

std::int32_t PointerListElement(ProcessMemory& memory, ProcessId process, const PointerList& list,
                                std::int32_t k) {
    return ReadInt32(memory, process, PointerListElementAddress(list, k));
}

std::vector<Address> WalkMap(ProcessMemory& memory, ProcessId process, Address headerNode,
                             std::size_t limit) {
    std::vector<Address> nodes;
    limit = std::min(limit, kMaxMapNodes);
    if (limit == 0) {
        return nodes;
    }
    const auto link = [&](Address node, Address offset) {
        return static_cast<Address>(ReadInt32(memory, process, node + offset));
    };
    const Address root = link(headerNode, kMapNodeParent);
    if (root == headerNode) {
        return nodes;
    }
    // An in-order walk with an explicit stack: a damaged map must not exhaust the call stack.
    struct Frame {
        Address node;
        Address parent;
        bool leftDone;
    };
    std::vector<Frame> stack{{root, headerNode, false}};
    std::size_t visits = 1;
    const std::size_t visitLimit = 2 * kMaxMapNodes;
    const auto follow = [&](Address child, Address parentOfNode) {
        return child != headerNode && child != parentOfNode;
    };
    LeftRunLoopWatch loopWatch;
    loopWatch.Start(root, headerNode);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (!frame.leftDone) {
            frame.leftDone = true;
            const Address left = link(frame.node, kMapNodeLeft);
            if (follow(left, frame.parent)) {
                // A left run that loops pushes until the visit limit without collecting a
                // node: leaving now gives the same nodes.
                if (++visits > visitLimit || loopWatch.Loops(left, frame.node)) {
                    break;
                }
                stack.push_back({left, frame.node, false});
                continue;
            }
        }
        const Frame done = frame;
        stack.pop_back();
        nodes.push_back(done.node);
        if (nodes.size() >= limit) {
            break;
        }
        const Address right = link(done.node, kMapNodeRight);
        if (follow(right, done.parent)) {
            if (++visits > visitLimit) {
                break;
            }
            stack.push_back({right, done.node, false});
            loopWatch.Start(right, done.node);
        }
    }
    return nodes;
}

ByteRun PatternBytes(std::string_view signature) {
    std::string digits;
    digits.reserve(signature.size());
    for (const char c : signature) {
        if (!IsBlank(c)) {
            digits.push_back(c);
        }
    }
    if (digits.size() % 2 != 0) {
        return {};
    }
    ByteRun bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t index = 0; index < digits.size(); index += 2) {
        const int high = HexDigitValue(digits[index]);
        const int low = HexDigitValue(digits[index + 1]);
        if (high < 0 || low < 0) {
            return {};
        }
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::int64_t FindPattern(ProcessMemory& memory, ProcessId process, const PatternSearch& search,
                         std::vector<Address>& matchList) {
    if (search.mode != FindPatternMode::Scan) {
        // A probe whose read fails is no hit, even when -1 is the expected value.
        std::array<unsigned char, 4> probe{};
        if (memory.Read(process, search.probeAddress, probe)) {
            const auto value = static_cast<std::int32_t>(
                std::uint32_t{probe[0]} | std::uint32_t{probe[1]} << 8 |
                std::uint32_t{probe[2]} << 16 | std::uint32_t{probe[3]} << 24);
            if (value == search.probeValue) {
                return search.mode == FindPatternMode::ProbeValue
                           ? std::int64_t{value}
                           : std::int64_t{search.probeAddress};
            }
        }
    }
    matchList.clear();
    const ByteRun pattern = PatternBytes(search.signature);
    if (pattern.empty()) {
        return -1;
    }
    const auto length = static_cast<std::int64_t>(pattern.size());
    // A signature longer than the advance would stand still or move backwards; it moves on by
    // at least one byte.
    const std::int64_t missAdvance = std::max<std::int64_t>(1, kPatternWindowAdvance - length);
    const PatternFinder finder(pattern);
    ByteRun buffer(kPatternWindowSize);
    std::uint64_t windowStart = search.start;
    // Positions below this are known not to start an occurrence: a window that was read and
    // held none clears every position where the signature fits in it, so the overlap with the
    // next window is not searched twice.
    std::uint64_t clearUntil = 0;
    std::int32_t found = 0;
    for (std::int32_t pass = 0; pass < kPatternWindowCount; ++pass) {
        if (windowStart >= kAddressSpaceEnd) {
            break;
        }
        std::span<const unsigned char> window;
        if (windowStart + kPatternWindowSize <= kAddressSpaceEnd) {
            const auto address = static_cast<Address>(windowStart);
            window = memory.View(process, address, kPatternWindowSize);
            if (window.empty() && memory.Read(process, address, buffer)) {
                window = buffer;
            }
        }
        std::size_t index = PatternFinder::kNotFound;
        if (!window.empty()) {
            const std::size_t from = clearUntil > windowStart
                                         ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                               clearUntil - windowStart, window.size()))
                                         : 0;
            index = finder.Find(window, from);
            if (index == PatternFinder::kNotFound) {
                clearUntil = windowStart + window.size() - pattern.size() + 1;
            }
        }
        if (index == PatternFinder::kNotFound) {
            windowStart += static_cast<std::uint64_t>(missAdvance);
            continue;
        }
        const auto address =
            static_cast<Address>(windowStart + index + static_cast<std::uint32_t>(search.offset));
        matchList.push_back(address);
        if (++found == search.occurrence) {
            return search.mode == FindPatternMode::ProbeValue
                       ? std::int64_t{ReadInt32(memory, process, address)}
                       : std::int64_t{address};
        }
        windowStart += index + pattern.size() + 1;
    }
    return -1;
}

}  // namespace tw
