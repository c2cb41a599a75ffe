/*
 * Builds one row per collection list and hands the rows out by list id, so the code that reads,
 * ticks and bulk-sets a list takes its offsets and captions from here. A shared helper fills the
 * fields common to the rows. The builder then sets what a single row needs on top, and whatever it
 * leaves alone keeps the default from the struct. The table is built once, on first use, and the
 * references given out stay valid until the program ends.
 */
#include "memory_editor/core/collections/flag_list_members.hpp"

namespace tw {

namespace {

constexpr RecordFlag kLetterOpened{0x08, 1};
constexpr RecordFlag kLetterRead{0x0A, 1};
constexpr RecordFlag kLetterItem{0x0B, 1};
// The one two-byte field in this group: it covers offsets 0x06 and 0x07 of the record.
constexpr RecordFlag kChivalryState{0x06, 2};
// Shared by entries and mirror flowers, as their tick and as the target of their bulk choices.
constexpr RecordFlag kFlagByte{0x04, 1};

// "物品全得" clears the item byte and "物品未得" sets it, as the game's letters keep it.
constexpr std::array<FlagBulkChoice, 6> kLetterBulk{{
    {"全部关闭", kLetterOpened, 0},
    {"全部开启", kLetterOpened, 1},
    {"全部未读", kLetterRead, 0},
    {"全部已读", kLetterRead, 1},
    {"物品全得", kLetterItem, 0},
    {"物品未得", kLetterItem, 1},
}};
constexpr std::array<FlagBulkChoice, 2> kChivalryBulk{{
    {"全部正常", kChivalryState, 0},
    {"全部胜利", kChivalryState, 1},
}};
constexpr std::array<FlagBulkChoice, 2> kOnOffBulk{{
    {"全部关闭", kFlagByte, 0},
    {"全部开启", kFlagByte, 1},
}};

// The bulk span is stored as a view, so it must point at an array that outlives the table, as the
// constants above do.
CollectionListMember Member(CollectionListId id, std::string_view key, std::string_view readCaption,
                            std::int64_t GameAttachment::*pointer, RecordFlag tick,
                            Game2CatalogKind catalog, Game2LabelList labels,
                            std::int32_t labelShift, std::string_view missingText,
                            std::span<const FlagBulkChoice> bulk) {
    CollectionListMember member;
    member.id = id;
    member.key = key;
    member.readCaption = readCaption;
    // With M the map object, the header node is read at M + 4 and the count at M + 8 for each row.
    member.place = {pointer, 4, 8};
    member.tick = tick;
    member.catalog = catalog;
    member.labels = labels;
    member.labelShift = labelShift;
    member.missingText = missingText;
    member.bulk = bulk;
    return member;
}

std::array<CollectionListMember, kCollectionListCount> BuildMembers() {
    using G = GameAttachment;
    using K = Game2CatalogKind;
    using L = Game2LabelList;
    // The label shift of 1 means a catalog row whose first field is 5 takes label 6. No game name
    // source is set, so letter names come from the catalog.
    CollectionListMember letters =
        Member(CollectionListId::Letters, "letters", "读取书信", &G::letterListPointerAddress,
               kLetterOpened, K::Letter, L::Letters, 1, "未知书信=", kLetterBulk);
    letters.outputsCodes = true;

    CollectionListMember chivalry =
        Member(CollectionListId::Chivalry, "chivalry", "读取侠义榜", &G::collectionsBlockAddress,
               kChivalryState, K::Chivalry, L::ChivalryQuests, 0, "未知侠义=", kChivalryBulk);
    // The record holds an address at 0x08 and the text lies there, while the counter belongs to
    // the map object, at M + 0x14.
    chivalry.gameName = GameNameSource::TextAtAddress;
    chivalry.gameNameOffset = 0x08;
    chivalry.counterOffset = 0x14;

    CollectionListMember entries =
        Member(CollectionListId::Entries, "entries", "读取词条", &G::entryListPointerAddress,
               kFlagByte, K::Entry, L::Entries, 0, "未知词条=", kOnOffBulk);
    // Here the text itself starts at record + 0x10, with no address to follow.
    entries.gameName = GameNameSource::InlineText;
    entries.gameNameOffset = 0x10;

    // Mirror flowers are named by the first 17 rows of their table, with the item labels.
    CollectionListMember mirrorFlowers =
        Member(CollectionListId::MirrorFlowers, "mirror_flowers", "读取镜花水月",
               &G::mirrorFlowerListPointerAddress, kFlagByte, K::MirrorFlower, L::Items, 1,
               "未知镜花", kOnOffBulk);
    mirrorFlowers.catalogRows = 17;

    // The order must match CollectionListId, because the lookup below uses the id as the index.
    return {letters, chivalry, entries, mirrorFlowers};
}

}  // namespace

const std::array<CollectionListMember, kCollectionListCount>& CollectionListMembers() {
    static const std::array<CollectionListMember, kCollectionListCount> members = BuildMembers();
    return members;
}

// The id must be one of the enumerators, as it is not range-checked; a new one needs a row and a
// larger kCollectionListCount.
const CollectionListMember& CollectionListMemberOf(CollectionListId id) {
    return CollectionListMembers()[static_cast<std::size_t>(id)];
}

}  // namespace tw
