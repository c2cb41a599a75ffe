#pragma once
// The member table of the flag-list family: where each of the seven lists starts, how its
// entries are found (length-prefixed keyed records, or a scan for a marker text) and where
// each entry's flags and count lie.

#include <array>
#include <cstdint>
#include <string_view>

#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/read_settings.hpp"
#include "save_editor/core/section_offsets.hpp"

namespace tw {

// Flag kinds and their byte rules:
//   Opened, Won, Read: ticked when the byte is not 0; written 1 / 0.
//   New: ticked when the byte is 0; written 0 ticked, 1 not ticked.
//   NewUnlessOne (lore): ticked when the byte is not 1; written as New.
enum class FlagKind { Opened, Won, Read, New, NewUnlessOne };

struct FlagField {
    FlagKind kind = FlagKind::Opened;
    // From E (keyed records) or from the marker's first byte S (marker lists).
    int offset = 0;
};

enum class FlagListId { Letters, Cooking, Chivalry, Manual, Bestiary, Lore, PlotDisplay };
inline constexpr int kFlagListCount = 7;

// Entries found by scanning for a marker text.
struct MarkerScan {
    std::string_view marker;
    // Bytes per text window (100, or 7 for the lore book's byte-wise scan).
    int windowBytes = 100;
    // Texts that end the scan when a window holds one of them (empty ones unused).
    std::array<std::string_view, 3> stops{};
    // The scan runs only while directoryMarker is at or behind the position.
    bool boundedByDirectory = false;
    // After a hit the scan goes on at the window's start + resume (resumeFromWindow), else at
    // the marker's start + resume.
    bool resumeFromWindow = false;
    int resume = 0;
    // Without a hit: the next window (P + length + 1), or the next byte.
    bool stepByWindow = false;
};

struct FlagListMember {
    FlagListId id = FlagListId::Letters;
    SectionSetting setting = SectionSetting::Letters;
    std::int32_t SectionOffsets::*position = nullptr;
    Game1Catalog catalog = Game1Catalog::Letters;
    // Keyed records: the count is a byte (else an i32) at the position; the next record starts
    // recordTail bytes behind E.
    bool keyed = false;
    bool byteCount = false;
    int recordTail = 0;
    MarkerScan scan;
    // Items per entry, in the check list's order.
    int itemCount = 0;
    std::array<FlagField, 3> items{};
    // The entry's i32 count (cooking, bestiary), shown in the item's text; 0 without one.
    int countOffset = 0;
    // Label of a marker entry beyond the catalog's rows (UTF-8).
    std::string_view unknownLabel = "未知";
};

// The seven rows, in the order of FlagListId.
const std::array<FlagListMember, kFlagListCount>& FlagListMembers();
const FlagListMember& FlagListMemberOf(FlagListId id);

}  // namespace tw
