/*
 * Holds the positions found by one marker scan, together with a table that pairs each field with
 * its name. LocateSections supplies the record for a read, and the sections then take their
 * starting points from it through save.offsets. Pointers to members let generic code choose a
 * field at run time, as the flag lists do for their own position.
 */
#pragma once
// Where the marker scan found the sections of a game-1 save: one i32 per marker, 0 meaning
// not found.

#include <array>
#include <cstdint>
#include <string_view>

namespace tw {

// The zero defaults carry meaning: assigning {} marks every section as not found, which is how
// ClearSections resets the record.
struct SectionOffsets {
    std::int32_t headerSizePos = 0;
    std::int32_t headerSizeValue = 0;
    std::int32_t kitBagStart = 0;
    std::int32_t moneyPos = 0;
    std::int32_t partyPos = 0;
    std::int32_t mapItemsStart = 0;
    std::int32_t lettersPos = 0;
    std::int32_t cookingPos = 0;
    // When above 0, the chivalry list reads and writes two i32 numbers, at this position and 8
    // bytes on.
    std::int32_t chivalryPos = 0;
    std::int32_t chivalryListPos = 0;
    std::int32_t leaderPos = 0;
    std::int32_t petsPos = 0;
    std::int32_t manualPos = 0;
    std::int32_t bestiaryStart = 0;
    std::int32_t loreStart = 0;
    std::int32_t plotDisplayStart = 0;
    std::int32_t starMenuPos = 0;
    std::int32_t cookingMenuPos = 0;
    std::int32_t finisherPos = 0;
    std::int32_t timerPos = 0;
    std::int32_t homeBuildingPos = 0;
    std::int32_t petListPos = 0;
    std::int32_t petListEndA = 0;
    std::int32_t petListEndB = 0;
    // Upper bound for marker scans that ask for one. Left at 0 it lies below any positive start,
    // so such a scan lists nothing.
    std::int32_t directoryMarker = 0;

    friend bool operator==(const SectionOffsets&, const SectionOffsets&) = default;
};

// The value is reached as offsets.*field.member. A field added to SectionOffsets needs its own
// table entry and a larger array size; without the entry it compiles but is absent from listings.
struct SectionOffsetField {
    std::string_view name;
    std::int32_t SectionOffsets::*member;
};

// Every field with its name, in the record's order (for listings such as `ashgrove info`).
inline constexpr std::array<SectionOffsetField, 25> kSectionOffsetFields{{
    {"headerSizePos", &SectionOffsets::headerSizePos},
    {"headerSizeValue", &SectionOffsets::headerSizeValue},
    {"kitBagStart", &SectionOffsets::kitBagStart},
    {"moneyPos", &SectionOffsets::moneyPos},
    {"partyPos", &SectionOffsets::partyPos},
    {"mapItemsStart", &SectionOffsets::mapItemsStart},
    {"lettersPos", &SectionOffsets::lettersPos},
    {"cookingPos", &SectionOffsets::cookingPos},
    {"chivalryPos", &SectionOffsets::chivalryPos},
    {"chivalryListPos", &SectionOffsets::chivalryListPos},
    {"leaderPos", &SectionOffsets::leaderPos},
    {"petsPos", &SectionOffsets::petsPos},
    {"manualPos", &SectionOffsets::manualPos},
    {"bestiaryStart", &SectionOffsets::bestiaryStart},
    {"loreStart", &SectionOffsets::loreStart},
    {"plotDisplayStart", &SectionOffsets::plotDisplayStart},
    {"starMenuPos", &SectionOffsets::starMenuPos},
    {"cookingMenuPos", &SectionOffsets::cookingMenuPos},
    {"finisherPos", &SectionOffsets::finisherPos},
    {"timerPos", &SectionOffsets::timerPos},
    {"homeBuildingPos", &SectionOffsets::homeBuildingPos},
    {"petListPos", &SectionOffsets::petListPos},
    {"petListEndA", &SectionOffsets::petListEndA},
    {"petListEndB", &SectionOffsets::petListEndB},
    {"directoryMarker", &SectionOffsets::directoryMarker},
}};

}  // namespace tw
