#include "save_editor/core/locate_sections.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tw {

namespace {

enum class Rule {
    HeaderSize,  // "~$#@": the i32 behind it; resume 8 bytes after the start
    Start,       // the marker's first byte; resume 1 byte after the start
    End,         // the byte after a four-character marker; resume 5 bytes after the start
    Chivalry,    // start + 4 and start + 20; resume 21 bytes after the start
    StarMenu,    // start + 12; resume 13 bytes after the start
    PetList,     // end, and end + 4·N + 1 twice (N the byte at end); resume 5 bytes after
};

struct MarkerRule {
    std::string_view text;
    Rule rule;
    bool firstOnly;
    std::int32_t SectionOffsets::*field;
};

// In the order the scan checks them.
constexpr std::array<MarkerRule, 20> kMarkers{{
    {"~$#@", Rule::HeaderSize, true, &SectionOffsets::headerSizePos},
    {"KitBag70BK", Rule::Start, false, &SectionOffsets::kitBagStart},
    {"60RP", Rule::End, false, &SectionOffsets::moneyPos},
    {"10RP", Rule::End, false, &SectionOffsets::partyPos},
    {"A0CS", Rule::Start, false, &SectionOffsets::mapItemsStart},
    {"81RP", Rule::End, false, &SectionOffsets::lettersPos},
    {"10KC", Rule::End, false, &SectionOffsets::cookingPos},
    {"80uQ", Rule::Chivalry, false, &SectionOffsets::chivalryPos},
    {"34RP", Rule::End, false, &SectionOffsets::leaderPos},
    {"40RP", Rule::End, false, &SectionOffsets::petsPos},
    {"44LC", Rule::End, false, &SectionOffsets::manualPos},
    {"~$#@40LC", Rule::Start, true, &SectionOffsets::bestiaryStart},
    {"$#@60LC", Rule::Start, true, &SectionOffsets::loreStart},
    {"~$#@34LC", Rule::Start, true, &SectionOffsets::plotDisplayStart},
    {"90RP", Rule::StarMenu, false, &SectionOffsets::starMenuPos},
    {"56RP", Rule::End, false, &SectionOffsets::cookingMenuPos},
    {"97RP", Rule::End, false, &SectionOffsets::finisherPos},
    {"58RP", Rule::End, false, &SectionOffsets::timerPos},
    {"83MR", Rule::End, false, &SectionOffsets::homeBuildingPos},
    {"80MS", Rule::PetList, false, &SectionOffsets::petListPos},
}};

// A window and the byte skipped after it when it holds 100 bytes without terminator.
constexpr FilePos kWindowBytesPlusSkip = 101;

// The last byte of that value among the first `length` bytes at `from`, or null.
const void* LastByte(const char* from, int value, std::size_t length) {
#if defined(__GLIBC__)
    return memrchr(from, value, length);
#else
    for (std::size_t i = length; i > 0; --i) {
        if (static_cast<unsigned char>(from[i - 1]) == value) {
            return from + i - 1;
        }
    }
    return nullptr;
#endif
}

// The distinct bytes at `index` of the marker texts (the directory marker included).
struct ByteSet {
    std::array<char, 32> bytes{};
    std::size_t count = 0;
};

constexpr ByteSet MarkerBytesAt(std::size_t index) {
    ByteSet set;
    auto add = [&set](char c) {
        for (std::size_t i = 0; i < set.count; ++i) {
            if (set.bytes[i] == c) {
                return;
            }
        }
        set.bytes[set.count++] = c;
    };
    for (const MarkerRule& marker : kMarkers) {
        add(marker.text[index]);
    }
    add(kDirectoryMarkerText[index]);
    return set;
}

constexpr ByteSet kFirstBytes = MarkerBytesAt(0);
constexpr ByteSet kSecondBytes = MarkerBytesAt(1);
constexpr ByteSet kThirdBytes = MarkerBytesAt(2);
constexpr ByteSet kFourthBytes = MarkerBytesAt(3);
static_assert(kFirstBytes.count <= 16 && kSecondBytes.count <= 16 && kThirdBytes.count <= 16 &&
              kFourthBytes.count <= 16);

#if defined(__SSE2__)
// 0xFF in each lane whose byte is one of the set (unrolled at compile time).
template <ByteSet Set, std::size_t... I>
inline __m128i AnyOfLanes(__m128i lanes, std::index_sequence<I...>) {
    __m128i found = _mm_setzero_si128();
    ((found = _mm_or_si128(found, _mm_cmpeq_epi8(lanes, _mm_set1_epi8(Set.bytes[I])))), ...);
    return found;
}

template <ByteSet Set>
inline __m128i AnyOf(__m128i lanes) {
    return AnyOfLanes<Set>(lanes, std::make_index_sequence<Set.count>{});
}
#endif

// A window can hold a marker only where the first four bytes of one occur; the scan looks for
// those places first and reads only the windows that hold one.
struct MarkerStarts {
    std::bitset<65536> pairs;             // first two bytes of a marker
    std::vector<std::uint32_t> prefixes;  // first four bytes, little-endian

    MarkerStarts() {
        auto add = [this](std::string_view text) {
            pairs.set(Pair(text.data()));
            const std::uint32_t prefix = Prefix(text.data());
            if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) {
                prefixes.push_back(prefix);
            }
        };
        for (const MarkerRule& marker : kMarkers) {
            add(marker.text);
        }
        add(kDirectoryMarkerText);
    }

    static std::size_t Pair(const char* at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(at[0]) << 8 |
                                        static_cast<unsigned char>(at[1]));
    }
    static std::uint32_t Prefix(const char* at) {
        std::uint32_t value = 0;
        std::memcpy(&value, at, 4);
        return value;
    }

    bool StartsMarker(const char* at) const {
        return pairs.test(Pair(at)) &&
               std::find(prefixes.begin(), prefixes.end(), Prefix(at)) != prefixes.end();
    }

    // The first position from `from` where a marker's first four bytes occur, or `size`.
    std::size_t Next(const char* bytes, std::size_t from, std::size_t size) const {
        std::size_t i = from;
#if defined(__SSE2__)
        const auto load = [bytes](std::size_t at) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        };
        // Sixteen positions at a time: those whose first two bytes can begin a marker, and of
        // those (rare in most saves, common where digits abound) the ones whose third and
        // fourth bytes can too.
        for (; i + 19 <= size; i += 16) {
            const __m128i first = AnyOf<kFirstBytes>(load(i));
            const __m128i second = AnyOf<kSecondBytes>(load(i + 1));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(first, second)));
            if (mask != 0) {
                const __m128i third = AnyOf<kThirdBytes>(load(i + 2));
                const __m128i fourth = AnyOf<kFourthBytes>(load(i + 3));
                mask &= static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(third, fourth)));
            }
            while (mask != 0) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
                if (at + 4 <= size && StartsMarker(bytes + at)) {
                    return at;
                }
                mask &= mask - 1;
            }
        }
#endif
        for (; i + 4 <= size; ++i) {
            if (StartsMarker(bytes + i)) {
                return i;
            }
        }
        return size;
    }
};

const MarkerStarts& Starts() {
    static const MarkerStarts starts;
    return starts;
}

// The start of the window that holds position `at`, for a scan whose window chain is known to
// start at `chain` (at ≥ chain); -1 when `at` is the byte skipped after a full window. Windows
// never hold a 0x00 or 0x1A byte, so a window always starts right behind the last one of those
// before `at`; from there windows without terminator are 100 bytes, each followed by a skipped
// byte.
FilePos WindowHolding(const std::string& bytes, FilePos chain, FilePos at) {
    FilePos start = chain;
    const char* from = bytes.data() + chain;
    const auto length = static_cast<std::size_t>(at - chain);
    for (const int terminator : {0x00, 0x1A}) {
        const void* last = LastByte(from, terminator, length);
        if (last) {
            start = std::max(
                start, static_cast<FilePos>(static_cast<const char*>(last) - bytes.data()) + 1);
        }
    }
    const FilePos step = kWindowBytesPlusSkip;
    const FilePos offset = (at - start) % step;
    return offset == step - 1 ? -1 : at - offset;
}

// Records the marker found at start; returns the position the scan resumes at.
FilePos RecordMarker(const MarkerRule& marker, FilePos start, const SaveBytes& file,
                     SectionOffsets& offsets) {
    const auto at = [](FilePos pos) { return static_cast<std::int32_t>(pos); };
    switch (marker.rule) {
        case Rule::HeaderSize:
            offsets.headerSizePos = at(start + 4);
            offsets.headerSizeValue = file.ReadI32(start + 4);
            return start + 8;
        case Rule::Start:
            offsets.*marker.field = at(start);
            return start + 1;
        case Rule::End:
            offsets.*marker.field = at(start + 4);
            return start + 5;
        case Rule::Chivalry:
            offsets.chivalryPos = at(start + 4);
            offsets.chivalryListPos = at(start + 20);
            return start + 21;
        case Rule::StarMenu:
            offsets.starMenuPos = at(start + 12);
            return start + 13;
        case Rule::PetList: {
            const FilePos count = file.ReadU8(start + 4);
            offsets.petListPos = at(start + 4);
            offsets.petListEndA = at(start + 4 + 4 * count + 1);
            offsets.petListEndB = offsets.petListEndA;
            return start + 5;
        }
    }
    return start + 1;
}

// Runs the marker checks on the window at `pos` and moves `pos` behind the last window read.
// Returns true when the window holds the directory marker (the scan ends there).
bool ScanWindowAt(const SaveBytes& file, FilePos& pos, SectionOffsets& offsets) {
    std::string_view window = file.ReadWindow(pos);
    for (const MarkerRule& marker : kMarkers) {
        if (marker.firstOnly && offsets.*marker.field != 0) {
            continue;
        }
        const std::size_t hit = FindText(window, marker.text);
        if (hit == 0) {
            continue;
        }
        pos = RecordMarker(marker, pos + static_cast<FilePos>(hit) - 1, file, offsets);
        window = file.ReadWindow(pos);
    }
    if (const std::size_t hit = FindText(window, kDirectoryMarkerText); hit != 0) {
        offsets.directoryMarker = static_cast<std::int32_t>(pos + static_cast<FilePos>(hit) - 1);
        return true;
    }
    pos += static_cast<FilePos>(window.size()) + 1;
    return false;
}

}  // namespace

SectionOffsets LocateSections(const SaveBytes& file) {
    SectionOffsets offsets;
    // Offsets are i32 values; a larger file cannot be described by them.
    if (file.Size() > std::numeric_limits<std::int32_t>::max() - 1024) {
        return offsets;
    }
    const std::string& bytes = file.Bytes();
    const auto size = static_cast<std::size_t>(file.Size());
    // Every window moves the scan on by at least one byte, so a file smaller than the window
    // limit never reaches it and windows may be passed without counting them. Larger files
    // are read window by window, counted.
    const bool passWindows = file.Size() < kMaxScanWindows;
    FilePos chain = 8;  // a window start of the scan; everything before it is done
    std::int64_t windows = 0;
    while (chain < file.Size() && windows < kMaxScanWindows) {
        FilePos pos = chain;
        if (passWindows) {
            // Pass the windows that cannot hold a marker without reading them.
            const std::size_t candidate =
                Starts().Next(bytes.data(), static_cast<std::size_t>(chain), size);
            if (candidate >= size) {
                break;
            }
            pos = WindowHolding(bytes, chain, static_cast<FilePos>(candidate));
            if (pos < 0) {
                chain = static_cast<FilePos>(candidate) + 1;
                continue;
            }
        }
        ++windows;
        if (ScanWindowAt(file, pos, offsets)) {
            break;
        }
        chain = pos;
    }
    return offsets;
}

}  // namespace tw
