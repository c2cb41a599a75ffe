#include "save_editor/core/locate_sections.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstring>
#include <limits>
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

// The byte pairs the fast scan tests (see MarkerStarts::Next), as a plain check of one text.
constexpr bool InRange(char c, char lo, char hi) {
    return c >= lo && c <= hi;
}

constexpr bool PassesStartTests(std::string_view text) {
    const bool most = (InRange(text[2], 'C', 'R') || text[2] == '#' || text[2] == 'u') &&
                      InRange(text[3], '@', 'S');
    const bool kitBag = text[0] == 'K' && text[1] == 'i';
    const bool lore = text[1] == '#' && text[2] == '@';
    const bool directory = text.size() > 5 && text[4] == '_' && text[5] == 'G';
    return most || kitBag || lore || directory;
}

// A new marker needs its own test in Next when this fails.
constexpr bool EveryMarkerPassesStartTests() {
    for (const MarkerRule& marker : kMarkers) {
        if (!PassesStartTests(marker.text)) {
            return false;
        }
    }
    return PassesStartTests(kDirectoryMarkerText);
}
static_assert(EveryMarkerPassesStartTests());

#if defined(__SSE2__)
// 0xFF in each lane whose byte equals c.
inline __m128i Lanes(__m128i bytes, char c) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}

// 0xFF in each lane whose byte lies in [lo, hi] (both below 0x80): the bytes are moved so that
// lo becomes -128, and a signed compare takes the range.
inline __m128i LanesIn(__m128i bytes, char lo, char hi) {
    const auto shift = static_cast<char>(0x80 - lo);
    return _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(shift)),
                          _mm_set1_epi8(static_cast<char>(-128 + (hi - lo) + 1)));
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
        // Sixteen positions at a time, each tested by a pair of bytes that every marker
        // starting there must hold; the tests are wider than the markers (the candidates are
        // checked exactly below) but need no byte that digits or lower-case names are made of:
        //  - bytes 2 and 3 for most markers: one of C…R, '#', 'u', then one of @…S
        //    ("RP", "CS", "KC", "uQ", "LC", "MR", "MS", "#@");
        //  - "Ki" at 0 ("KitBag70BK"), "#@" at 1 ("$#@60LC"), "_G" at 4 (the directory).
        // Every test reads its bytes at the lanes of the starts, so the lowest set bit is the
        // first candidate.
        for (; i + 21 <= size; i += 16) {
            const __m128i b0 = load(i);
            const __m128i b1 = load(i + 1);
            const __m128i b2 = load(i + 2);
            const __m128i b3 = load(i + 3);
            const __m128i b4 = load(i + 4);
            const __m128i b5 = load(i + 5);
            const __m128i third =
                _mm_or_si128(LanesIn(b2, 'C', 'R'), _mm_or_si128(Lanes(b2, '#'), Lanes(b2, 'u')));
            const __m128i most = _mm_and_si128(third, LanesIn(b3, '@', 'S'));
            const __m128i kitBag = _mm_and_si128(Lanes(b0, 'K'), Lanes(b1, 'i'));
            const __m128i lore = _mm_and_si128(Lanes(b1, '#'), Lanes(b2, '@'));
            const __m128i directory = _mm_and_si128(Lanes(b4, '_'), Lanes(b5, 'G'));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_or_si128(most, kitBag), _mm_or_si128(lore, directory))));
            while (mask != 0) {
                const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
                if (StartsMarker(bytes + at)) {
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
