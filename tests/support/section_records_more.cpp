/*
 * Composes the payloads of the collection records, such as chests, letters, recipes and pets, and
 * assembles them into a save or a separate achievement file. Entries are written back to back,
 * with flags as single bytes between fixed runs of zeros, so a changed width shifts what follows.
 * Payload functions return bytes without the marker name, which the builder adds when
 * BuildCollectionsSave records them. Its options decide which records appear, in what order, and
 * whether a directory closes the file.
 */
#include "tests/support/section_records_more.hpp"

namespace tw::test {

namespace {

std::string Zeros(std::size_t n) {
    return std::string(n, '\0');
}

std::string U8(std::uint8_t value) {
    return std::string(1, static_cast<char>(value));
}

// A keyed list's count field: the count, then zeros up to four bytes.
std::string CountField(std::size_t count) {
    return I32Bytes(static_cast<std::int32_t>(count));
}

}  // namespace

std::string MapItemsPayload(const std::vector<TestChest>& chests) {
    // This value is 1 whatever the number of chests, so it cannot serve as their count. The tag
    // follows the key as bare text without a length.
    std::string bytes = I32Bytes(1);
    for (const TestChest& chest : chests) {
        bytes += LengthPrefixed(chest.key) + chest.tag + U8(chest.taken) + Zeros(4);
    }
    return bytes;
}

std::string LettersPayload(const std::vector<TestLetter>& letters) {
    std::string bytes = CountField(letters.size());
    for (const TestLetter& l : letters) {
        // The key is followed by 19 bytes, with the read flag at byte 9 and the opened flag at
        // byte 14.
        bytes += LengthPrefixed(l.key) + Zeros(9) + U8(l.read) + Zeros(4) + U8(l.opened) + Zeros(4);
    }
    return bytes;
}

std::string CookingPayload(const std::vector<TestRecipe>& recipes) {
    std::string bytes = CountField(recipes.size());
    for (const TestRecipe& r : recipes) {
        bytes += LengthPrefixed(r.key) + Zeros(4) + U8(r.opened) + Zeros(4) + I32Bytes(r.count) +
                 Zeros(4);
    }
    return bytes;
}

std::string ChivalryPayload(std::int32_t first, std::int32_t second,
                            const std::vector<TestChivalry>& entries) {
    // The head is 20 bytes: the first value at 0, the second at 8 and the count at 16.
    std::string bytes =
        I32Bytes(first) + Zeros(4) + I32Bytes(second) + Zeros(4) + CountField(entries.size());
    for (const TestChivalry& c : entries) {
        // Five flags, each with four zeros behind it, follow the leading gap, making 29 bytes
        // after the key.
        bytes += LengthPrefixed(c.key) + Zeros(4) + U8(c.won) + Zeros(4) + U8(c.opened) + Zeros(4) +
                 U8(c.stateA) + Zeros(4) + U8(c.stateB) + Zeros(4) + U8(c.fresh) + Zeros(4);
    }
    return bytes;
}

std::string ManualPayload(const std::vector<TestManual>& entries) {
    std::string bytes = CountField(entries.size());
    for (const TestManual& m : entries) {
        // Here fresh comes before opened; the "~$#@34LC" records below have the two the other way
        // round.
        bytes +=
            LengthPrefixed(m.key) + Zeros(4) + U8(m.fresh) + Zeros(4) + U8(m.opened) + Zeros(4);
    }
    return bytes;
}

std::string PetsPayload(const std::vector<TestPet>& pets) {
    std::string bytes = I32Bytes(static_cast<std::int32_t>(pets.size()));
    for (const TestPet& p : pets) {
        bytes += LengthPrefixed(p.code) + Zeros(4) + U8(p.unknown) + Zeros(4);
        // The order of this list is the file order. Six values with their gaps take 48 bytes.
        for (const std::int32_t value : {p.level, p.spirit, p.growth, p.mood, p.kind, p.feedings}) {
            bytes += I32Bytes(value) + Zeros(4);
        }
    }
    return bytes;
}

std::string OwnedKindsPayload(const std::vector<std::int32_t>& ids) {
    // The count is one byte here, not four, and the ids have no gaps. The fixed 77 and 88 directly
    // behind them mean that reading one id too many yields 77.
    std::string bytes = U8(static_cast<std::uint8_t>(ids.size()));
    for (const std::int32_t id : ids) {
        bytes += I32Bytes(id);
    }
    return bytes + I32Bytes(77) + I32Bytes(88);
}

std::string BuildCollectionsSave(const CollectionsSaveOptions& o, SaveBuilder* builderOut) {
    SaveBuilder builder;
    builder.Header(o.header).HeaderSizeField(1234);
    // The filler goes in front of the collections, so a larger fillTo moves their offsets. The
    // 16384 bytes are kept back for the records and directory: 65536 fills to at least 49152.
    builder.FillTo(o.fillTo > 16384 ? o.fillTo - 16384 : 0);
    builder.Record("A0CS", MapItemsPayload(o.chests));
    builder.Record("81RP", LettersPayload(o.letters));
    builder.Record("10KC", CookingPayload(o.recipes));
    builder.Record("80uQ", ChivalryPayload(o.chivalryFirst, o.chivalrySecond, o.chivalry));
    // The owned kinds are written at most once, before or after the pets. ownedKindsFirst has no
    // effect when hasOwnedKinds is false.
    if (o.hasOwnedKinds && o.ownedKindsFirst) {
        builder.Record("80MS", OwnedKindsPayload(o.owned));
    }
    if (o.hasPets) {
        builder.Record("40RP", PetsPayload(o.pets));
    }
    if (o.hasOwnedKinds && !o.ownedKindsFirst) {
        builder.Record("80MS", OwnedKindsPayload(o.owned));
    }
    builder.Record("44LC", ManualPayload(o.manual));
    // Each entry becomes its own record under the same name, so RecordStart needs the occurrence
    // to reach a later one. An empty list leaves no marker at all.
    for (const TestMarked& b : o.bestiary) {
        builder.Record("~$#@40LC", I32Bytes(b.count) + Zeros(14) + U8(b.opened) + Zeros(4));
    }
    for (const TestMarked& l : o.lore) {
        builder.Record("$#@60LC", U8(l.fresh) + Zeros(4) + U8(l.opened) + Zeros(4));
    }
    for (const TestMarked& p : o.plotDisplay) {
        builder.Record("~$#@34LC", U8(p.opened) + Zeros(4) + U8(p.fresh) + Zeros(4));
    }
    // A record behind the last collection, giving the final directory entry a position past them.
    builder.Record("TestTail", I32Bytes(5));
    const auto at = [&builder](std::string_view name) {
        return static_cast<std::int32_t>(builder.RecordStart(name));
    };
    // Without a directory, Build leaves zero at offset 0.
    if (o.directory) {
        builder.Directory(
            SaveBuilder::StandardEntries({at("~$#@"), at("A0CS"), at("44LC"), at("TestTail")}), 8);
    }
    if (builderOut != nullptr) {
        *builderOut = builder;
    }
    return builder.Build();
}

// The count lands at offset 8, behind the reserved field and the tag. No directory is added, so
// the first four bytes stay zero.
std::string BuildAchievementFile(const std::vector<TestAchievement>& entries,
                                 std::optional<std::int32_t> score) {
    SaveBuilder builder("41LC");
    builder.Raw(I32Bytes(static_cast<std::int32_t>(entries.size())));
    for (const TestAchievement& a : entries) {
        // Written raw, so the builder notes no positions for entries. After the key come 51 bytes,
        // including the eight-letter text and an empty one that is just a zero length.
        builder.Raw(LengthPrefixed(a.key) + Zeros(4) + U8(a.opened) + Zeros(4) + U8(a.fresh) +
                    Zeros(4) + I32Bytes(a.count) + Zeros(9) + LengthPrefixed("TestText") +
                    Zeros(4) + LengthPrefixed("") + Zeros(4));
    }
    builder.Record("TestData", I32Bytes(3));
    // Tests presence, not value: a score of 0 is still written.
    if (score) {
        builder.Record("51LC", I32Bytes(*score));
    }
    return builder.Build();
}

}  // namespace tw::test
