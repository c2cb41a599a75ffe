/*
 * Builds the constant table that drives the flag lists, one row per list. A row names the offset
 * member that holds the list's start, its catalog, the way its entries are found and the place of
 * each flag byte. Two builder functions fill the rows, one for keyed records and one for marker
 * scans; fields they leave alone keep the struct's defaults. Lookup by id is a plain index, so the
 * row order must match the enum.
 */
#include "save_editor/core/sections/flag_list_members.hpp"

namespace tw {

namespace {

constexpr std::string_view kNotesLib = "Guangji_NotesLib";

// Letters, for example, has its Read byte at E + 9, its Opened byte at E + 14 and the next record
// at E + 19. Unused slots of items stay default, so itemCount must tell how many count.
FlagListMember Keyed(FlagListId id, SectionSetting setting, std::int32_t SectionOffsets::*position,
                     Game1Catalog catalog, bool byteCount, int recordTail, int itemCount,
                     std::array<FlagField, 3> items, int countOffset = 0) {
    FlagListMember member;
    member.id = id;
    member.setting = setting;
    member.position = position;
    member.catalog = catalog;
    member.keyed = true;
    member.byteCount = byteCount;
    member.recordTail = recordTail;
    member.itemCount = itemCount;
    member.items = items;
    member.countOffset = countOffset;
    return member;
}

// Leaves keyed false, which marks the row as a scanned list; item and count offsets are then
// relative to the marker's first byte.
FlagListMember Marked(FlagListId id, SectionSetting setting, std::int32_t SectionOffsets::*position,
                      Game1Catalog catalog, MarkerScan scan, int itemCount,
                      std::array<FlagField, 3> items, int countOffset,
                      std::string_view unknownLabel) {
    FlagListMember member;
    member.id = id;
    member.setting = setting;
    member.position = position;
    member.catalog = catalog;
    member.scan = scan;
    member.itemCount = itemCount;
    member.items = items;
    member.countOffset = countOffset;
    member.unknownLabel = unknownLabel;
    return member;
}

}  // namespace

const std::array<FlagListMember, kFlagListCount>& FlagListMembers() {
    using K = FlagKind;
    // Static storage matters: each section holds a reference to its row, not a copy.
    static const std::array<FlagListMember, kFlagListCount> members{{
        Keyed(FlagListId::Letters, SectionSetting::Letters, &SectionOffsets::lettersPos,
              Game1Catalog::Letters, true, 19, 2, {{{K::Opened, 14}, {K::Read, 9}}}),
        Keyed(FlagListId::Cooking, SectionSetting::Cooking, &SectionOffsets::cookingPos,
              Game1Catalog::Cooking, true, 17, 1, {{{K::Opened, 4}}}, 9),
        Keyed(FlagListId::Chivalry, SectionSetting::Chivalry, &SectionOffsets::chivalryListPos,
              Game1Catalog::Chivalry, false, 29, 3, {{{K::Opened, 9}, {K::New, 24}, {K::Won, 4}}}),
        Keyed(FlagListId::Manual, SectionSetting::Manual, &SectionOffsets::manualPos,
              Game1Catalog::Manual, false, 14, 2, {{{K::Opened, 9}, {K::New, 4}}}),
        Marked(FlagListId::Bestiary, SectionSetting::Bestiary, &SectionOffsets::bestiaryStart,
               Game1Catalog::Bestiary,
               {"~$#@40LC", 100, {"$#@60LC", "~$#@34LC", kNotesLib}, true, true, 19, true}, 1,
               {{{K::Opened, 26}}}, 8, "未知图录"),
        Marked(FlagListId::Lore, SectionSetting::Lore, &SectionOffsets::loreStart,
               Game1Catalog::Lore, {"$#@60LC", 7, {"$#@34LC"}, true, false, 13, false}, 2,
               {{{K::Opened, 12}, {K::NewUnlessOne, 7}}}, 0, "未知"),
        Marked(FlagListId::PlotDisplay, SectionSetting::PlotDisplay,
               &SectionOffsets::plotDisplayStart, Game1Catalog::PlotDisplay,
               {"~$#@34LC", 100, {kNotesLib}, false, false, 14, false}, 2,
               {{{K::Opened, 8}, {K::New, 13}}}, 0, "未知"),
    }};
    return members;
}

const FlagListMember& FlagListMemberOf(FlagListId id) {
    // The enum value is the index, so Lore (5) gives the sixth row.
    return FlagListMembers()[static_cast<std::size_t>(id)];
}

}  // namespace tw
