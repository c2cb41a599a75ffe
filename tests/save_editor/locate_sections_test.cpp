// The marker scan: which marker is recorded where, window borders, order and occurrence rules,
// and robustness on damaged files.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "save_editor/core/locate_sections.hpp"
#include "tests/support/save_builder.hpp"

namespace tw {
namespace {

using namespace std::string_literals;
using test::I32Bytes;
using test::SaveBuilder;

// Checks which offsets LocateSections records for the markers in a save's bytes. Small hand-made
// files pin down single rules: window borders, marker order, repeated markers and the stop at the
// directory. A plain reference scan, written as a table and one loop, then has to agree with
// LocateSections on thousands of random files, and damaged files test that the scan still ends. An
// offset of 0 means that the marker was not found.
SectionOffsets Scan(const std::string& bytes) {
    return LocateSections(SaveBytes(bytes));
}

// A file whose scan starts at offset 8 with the given bytes.
std::string FileWith(std::string_view fromOffset8) {
    // The prefix is exactly eight bytes, so index i of the argument lies at file offset 8 + i,
    // which is how the expected values below are written.
    return std::string(4, '\0') + "44RP" + std::string(fromOffset8);
}

TEST(LocateSections, FindsEverySectionOfAFullSave) {
    SaveBuilder builder;
    builder.Header().HeaderSizeField(1234);
    // The names stand in the order in which the scan tries its markers. After a hit only later
    // bytes are searched, so another order could hide some of them within one window.
    const std::string names[] = {"KitBag70BK", "60RP", "10RP", "A0CS", "81RP",     "10KC",
                                 "80uQ",       "34RP", "40RP", "44LC", "~$#@40LC", "$#@60LC",
                                 "~$#@34LC",   "90RP", "56RP", "97RP", "58RP",     "83MR"};
    for (const std::string& name : names) {
        // The payload holds no marker text, and its 24 bytes are longer than the jumps after
        // "80uQ" and "90RP", so those jumps end inside their own record.
        builder.Record(name, std::string(24, '\x07'));
    }
    // A count byte of 3, three 32-bit values and a closing zero. The pet list end expected below,
    // 4 + 4 * 3 + 1 bytes after the marker's start, is the offset of that zero.
    builder.Record("80MS", "\x03" + I32Bytes(1) + I32Bytes(2) + I32Bytes(3) + "\0"s);
    builder.Directory(SaveBuilder::StandardEntries({100, 200}));
    const SectionOffsets found = Scan(builder.Build());

    const auto at = [&builder](std::string_view name) {
        return static_cast<std::int32_t>(builder.RecordStart(name));
    };
    EXPECT_EQ(found.headerSizePos, at("~$#@") + 4);
    EXPECT_EQ(found.headerSizeValue, 1234);
    // Some fields hold the start of the marker itself, others the position after its four bytes.
    // The Start and Pos endings of the names follow this difference.
    EXPECT_EQ(found.kitBagStart, at("KitBag70BK"));
    EXPECT_EQ(found.moneyPos, at("60RP") + 4);
    EXPECT_EQ(found.partyPos, at("10RP") + 4);
    EXPECT_EQ(found.mapItemsStart, at("A0CS"));
    EXPECT_EQ(found.lettersPos, at("81RP") + 4);
    EXPECT_EQ(found.cookingPos, at("10KC") + 4);
    EXPECT_EQ(found.chivalryPos, at("80uQ") + 4);
    EXPECT_EQ(found.chivalryListPos, at("80uQ") + 20);
    EXPECT_EQ(found.leaderPos, at("34RP") + 4);
    EXPECT_EQ(found.petsPos, at("40RP") + 4);
    EXPECT_EQ(found.manualPos, at("44LC") + 4);
    EXPECT_EQ(found.bestiaryStart, at("~$#@40LC"));
    EXPECT_EQ(found.loreStart, at("$#@60LC"));
    EXPECT_EQ(found.plotDisplayStart, at("~$#@34LC"));
    EXPECT_EQ(found.starMenuPos, at("90RP") + 12);
    EXPECT_EQ(found.cookingMenuPos, at("56RP") + 4);
    EXPECT_EQ(found.finisherPos, at("97RP") + 4);
    EXPECT_EQ(found.timerPos, at("58RP") + 4);
    EXPECT_EQ(found.homeBuildingPos, at("83MR") + 4);
    EXPECT_EQ(found.petListPos, at("80MS") + 4);
    EXPECT_EQ(found.petListEndA, at("80MS") + 4 + 4 * 3 + 1);
    EXPECT_EQ(found.petListEndB, found.petListEndA);
    // The marker text lies four bytes into the directory, and the field holds the start of that
    // text.
    EXPECT_EQ(found.directoryMarker, builder.DirectoryPosition() + 4);
}

TEST(LocateSections, TheFullTestSaveHoldsEachMarkerOnceNearItsStart) {
    const std::string bytes = test::BuildFullSave(256 * 1024);
    const SectionOffsets found = Scan(bytes);
    // Walks the table of fields, so a field added there is checked here as well.
    for (const SectionOffsetField& field : kSectionOffsetFields) {
        EXPECT_GT(found.*field.member, 0) << field.name;
        // The directory stands at the far end of the file, and headerSizeValue is a number read
        // from the save, not an offset, so neither has to be below 1024.
        if (field.name != "directoryMarker" && field.name != "headerSizeValue") {
            EXPECT_LT(found.*field.member, 1024) << field.name;  // none found in the filler
        }
    }
    EXPECT_GT(found.directoryMarker, 255 * 1024);
}

TEST(LocateSections, LaterMarkersReplaceEarlierOnesExceptFirstOccurrenceOnly) {
    SaveBuilder builder;
    builder.HeaderSizeField(11).Record("60RP", I32Bytes(1)).HeaderSizeField(22);
    builder.Record("60RP", I32Bytes(2)).Record("$#@60LC").Record("$#@60LC");
    const SectionOffsets found = Scan(builder.Build());
    // The second "60RP" wins, while the header size and lore markers keep their first hit.
    EXPECT_EQ(found.moneyPos, builder.RecordStart("60RP", 1) + 4);
    EXPECT_EQ(found.headerSizePos, builder.RecordStart("~$#@", 0) + 4);
    EXPECT_EQ(found.headerSizeValue, 11);
    EXPECT_EQ(found.loreStart, builder.RecordStart("$#@60LC", 0));
    EXPECT_EQ(found.directoryMarker, 0);  // no directory: the scan ran to the end
}

TEST(LocateSections, TheScanStopsAtTheDirectory) {
    SaveBuilder builder;
    builder.Record("60RP", I32Bytes(1));
    builder.Directory(SaveBuilder::StandardEntries({1}));
    // Both a known marker and a second directory marker follow the directory; neither may change
    // the result.
    builder.Record("60RP", I32Bytes(2)).Record("1001_Guangji_NotesLib");
    const SectionOffsets found = Scan(builder.Build());
    EXPECT_EQ(found.moneyPos, builder.RecordStart("60RP", 0) + 4);
    EXPECT_EQ(found.directoryMarker, builder.DirectoryPosition() + 4);
}

TEST(LocateSections, HeaderSizeMarkerMayBeTheStartOfTheBestiaryMarker) {
    // The marker starts at 12, so the value is read at 16 from the bytes "40LC" in little-endian
    // order. The scan goes on at 20, past the whole bestiary marker, which therefore stays
    // unfound.
    const SectionOffsets found = Scan(FileWith("\x08\0\0\0~$#@40LC\x05\0\0\0"s));
    EXPECT_EQ(found.headerSizePos, 8 + 4 + 4);
    EXPECT_EQ(found.headerSizeValue, 0x434C3034);  // the bytes "40LC"
    EXPECT_EQ(found.bestiaryStart, 0);
}

TEST(LocateSections, AfterAHitOnlyWhatFollowsIsSearched) {
    // "60RP" is checked before "81RP": the earlier "81RP" in the same window is passed over.
    SectionOffsets found = Scan(FileWith("81RPab60RPcd\0"s));
    // "60RP" starts at 8 + 6, and the search continues behind it, where the "81RP" at offset 8 can
    // no longer be seen.
    EXPECT_EQ(found.moneyPos, 8 + 6 + 4);
    EXPECT_EQ(found.lettersPos, 0);
    // In the opposite order both are found.
    found = Scan(FileWith("60RPab81RPcd\0"s));
    EXPECT_EQ(found.moneyPos, 8 + 4);
    EXPECT_EQ(found.lettersPos, 8 + 6 + 4);
}

TEST(LocateSections, AMarkerMustStartACharacter) {
    // The high byte takes the "6" as its second half, so no character starts at the marker. The
    // literal is split because the hex escape would otherwise swallow the digits that follow.
    EXPECT_EQ(Scan(FileWith("a\xB0"
                            "60RP\0"s))
                  .moneyPos,
              0);
    // Here the high byte has its own second byte, so the marker begins a character at offset 10
    // and the position is 14.
    EXPECT_EQ(Scan(FileWith("\xB0\xA1"
                            "60RP\0"s))
                  .moneyPos,
              8 + 2 + 4);
}

TEST(LocateSections, PetListEndsFollowTheCount) {
    // The ends are worked out from the count byte alone: with 5 at offset 12 they are 12 + 20 + 1
    // = 33, whatever the bytes in between hold.
    const SectionOffsets found = Scan(FileWith("80MS\x05"s + std::string(30, 'x')));
    EXPECT_EQ(found.petListPos, 12);
    EXPECT_EQ(found.petListEndA, 12 + 20 + 1);
    EXPECT_EQ(found.petListEndB, 12 + 20 + 1);
}

struct BorderCase {
    int markerAt;  // offset of "60RP" within a 100-byte window without terminator
    bool found;
};

void PrintTo(const BorderCase& c, std::ostream* out) {
    *out << "marker at " << c.markerAt;
}

class WindowBorder : public testing::TestWithParam<BorderCase> {};

TEST_P(WindowBorder, MarkersAcrossTheBorderOrOnTheSkippedByteAreNotFound) {
    const int at = GetParam().markerAt;
    // The long run of x after the marker keeps the first window at its full 100 bytes, wherever
    // the marker is placed.
    std::string window =
        std::string(static_cast<std::size_t>(at), 'x') + "60RP" + std::string(120, 'x') + "\0"s;
    const SectionOffsets found = Scan(FileWith(window));
    EXPECT_EQ(found.moneyPos, GetParam().found ? 8 + at + 4 : 0);
}

// At 96 the marker fills the last four bytes of the window. From 97 to 99 it is cut by the border,
// at 100 its first byte is the skipped one, and at 101 it opens the next window.
INSTANTIATE_TEST_SUITE_P(Cases, WindowBorder,
                         testing::Values(BorderCase{96, true}, BorderCase{97, false},
                                         BorderCase{98, false}, BorderCase{99, false},
                                         BorderCase{100, false}, BorderCase{101, true}));

// The scan as written: windows, every marker in order, no shortcuts. The optimised scan must
// give the same offsets.
SectionOffsets ReferenceScan(const SaveBytes& file) {
    struct Marker {
        std::string_view text;
        int rule;  // 0 header, 1 start, 2 end, 3 chivalry, 4 star menu, 5 pet list
        // Once the field is set, the marker is not searched again.
        bool firstOnly;
        std::int32_t SectionOffsets::*field;
    };
    // The order of the rows is part of the behaviour: each hit moves the position forward, and the
    // rows after it see only the bytes from there on. Moving a row changes which markers are
    // found.
    static const Marker markers[] = {
        {"~$#@", 0, true, &SectionOffsets::headerSizePos},
        {"KitBag70BK", 1, false, &SectionOffsets::kitBagStart},
        {"60RP", 2, false, &SectionOffsets::moneyPos},
        {"10RP", 2, false, &SectionOffsets::partyPos},
        {"A0CS", 1, false, &SectionOffsets::mapItemsStart},
        {"81RP", 2, false, &SectionOffsets::lettersPos},
        {"10KC", 2, false, &SectionOffsets::cookingPos},
        {"80uQ", 3, false, &SectionOffsets::chivalryPos},
        {"34RP", 2, false, &SectionOffsets::leaderPos},
        {"40RP", 2, false, &SectionOffsets::petsPos},
        {"44LC", 2, false, &SectionOffsets::manualPos},
        {"~$#@40LC", 1, true, &SectionOffsets::bestiaryStart},
        {"$#@60LC", 1, true, &SectionOffsets::loreStart},
        {"~$#@34LC", 1, true, &SectionOffsets::plotDisplayStart},
        {"90RP", 4, false, &SectionOffsets::starMenuPos},
        {"56RP", 2, false, &SectionOffsets::cookingMenuPos},
        {"97RP", 2, false, &SectionOffsets::finisherPos},
        {"58RP", 2, false, &SectionOffsets::timerPos},
        {"83MR", 2, false, &SectionOffsets::homeBuildingPos},
        {"80MS", 5, false, &SectionOffsets::petListPos},
    };
    SectionOffsets o;
    FilePos p = 8;
    while (p < file.Size()) {
        std::string_view w = file.ReadWindow(p);
        for (const Marker& m : markers) {
            if (m.firstOnly && o.*m.field != 0) {
                continue;
            }
            // FindText counts from 1 and gives 0 for no hit, hence the - 1 when the file offset is
            // worked out below.
            const std::size_t k = FindText(w, m.text);
            if (k == 0) {
                continue;
            }
            const auto s = static_cast<std::int32_t>(p + static_cast<FilePos>(k) - 1);
            switch (m.rule) {
                case 0:
                    o.headerSizePos = s + 4;
                    o.headerSizeValue = file.ReadI32(s + 4);
                    // Passes the four marker bytes and the four bytes of the value.
                    p = s + 8;
                    break;
                case 1:
                    o.*m.field = s;
                    p = s + 1;
                    break;
                case 2:
                    o.*m.field = s + 4;
                    // Goes one byte beyond the marker. In "60RP81RP" the search would resume at
                    // "1RP", so the second marker would be missed.
                    p = s + 5;
                    break;
                case 3:
                    o.chivalryPos = s + 4;
                    o.chivalryListPos = s + 20;
                    p = s + 21;
                    break;
                case 4:
                    o.starMenuPos = s + 12;
                    p = s + 13;
                    break;
                default:
                    o.petListPos = s + 4;
                    // The byte after the marker is the count; each entry takes four bytes, and the
                    // + 1 covers the count byte itself.
                    o.petListEndA = o.petListEndB = s + 4 + 4 * file.ReadU8(s + 4) + 1;
                    p = s + 5;
            }
            // The window has to be read again from the new position, or the following markers
            // would be matched against bytes already passed.
            w = file.ReadWindow(p);
        }
        // Checked after the other markers, in whatever window their hits have left. Finding it
        // ends the whole scan.
        if (const std::size_t k = FindText(w, "1001_Guangji_NotesLib"); k != 0) {
            o.directoryMarker = static_cast<std::int32_t>(p + static_cast<FilePos>(k) - 1);
            break;
        }
        // Skips the window and the one byte behind it, which is a terminator or, after a full
        // window, an ordinary byte. The + 1 also keeps the loop moving when the window is empty.
        p += static_cast<FilePos>(w.size()) + 1;
    }
    return o;
}

TEST(LocateSections, MatchesThePlainScanOnRandomMarkerSoup) {
    // Besides whole markers there are fragments, terminators, lone high bytes that pair with the
    // next byte, and a run of 97 bytes that pushes a following marker over a window border.
    const std::string pieces[] = {"~$#@",
                                  "KitBag70BK",
                                  "60RP",
                                  "10RP",
                                  "A0CS",
                                  "81RP",
                                  "10KC",
                                  "80uQ",
                                  "34RP",
                                  "40RP",
                                  "44LC",
                                  "~$#@40LC",
                                  "$#@60LC",
                                  "~$#@34LC",
                                  "90RP",
                                  "56RP",
                                  "97RP",
                                  "58RP",
                                  "83MR",
                                  "80MS",
                                  "1001_Guangji_NotesLib",
                                  "\0"s,
                                  "\x1A",
                                  "\xB0",
                                  "\xB0\xA1",
                                  "60R",
                                  "RP",
                                  "x",
                                  "yyyyyyyyyyyyyyyyyyyy",
                                  "\xFF\0"s,
                                  std::string(97, 'z'),
                                  "\x04\0\0\0"s};
    // The fixed seed gives the same files on each run, so a reported round number can be
    // reproduced.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = FileWith("");
        const int count = 1 + static_cast<int>(random() % 200);
        for (int i = 0; i < count; ++i) {
            bytes += pieces[random() % std::size(pieces)];
        }
        const SaveBytes file(bytes);
        // Compares the complete set of offsets and stops at the first round that differs.
        ASSERT_EQ(LocateSections(file), ReferenceScan(file)) << "round " << round;
    }
}

TEST(LocateSections, DamagedFilesNeitherCrashNorHang) {
    const std::string full = test::BuildFullSave(8 * 1024);
    // Cuts the save at every seventh length, starting with an empty file, so that markers and
    // their values are broken off at many points.
    for (std::size_t length = 0; length <= full.size(); length += 7) {
        const SectionOffsets found = Scan(full.substr(0, length));
        EXPECT_LE(found.directoryMarker, static_cast<std::int32_t>(length));
    }
    std::mt19937 random(99);
    for (int round = 0; round < 50; ++round) {
        std::string noise(1 + random() % 5000, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random());
        }
        // The result is not looked at: the call only has to return.
        Scan(noise);
        std::string damaged = full;
        // Overwrites up to 40 bytes of a valid save, so most markers survive while counts and
        // values may turn into nonsense.
        for (int i = 0; i < 40; ++i) {
            damaged[random() % damaged.size()] = static_cast<char>(random());
        }
        Scan(damaged);
    }
}

}  // namespace
}  // namespace tw
