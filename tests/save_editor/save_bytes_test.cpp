// The file primitives: window cuts, GBK-aware search and bounds-checked access.

#include <gtest/gtest.h>

#include <string>

#include "save_editor/core/save_bytes.hpp"

namespace tw {
namespace {

using namespace std::string_literals;

// Checks the byte-level access to a save: where a text window ends, what reads and writes do at
// the file's edges, and how a marker is found among two-byte characters. Reads past an edge give
// zeros or shorter text, while changes past it return false and leave a failure on the object.
// FindText answers with a position counted from 1, which leaves 0 to mean not found.
struct CutCase {
    const char* label;
    std::string bytes;
    std::size_t cut;
};

// GoogleTest finds this overload through the argument's namespace and prints the label instead of
// the raw bytes.
void PrintTo(const CutCase& c, std::ostream* out) {
    *out << c.label;
}

class WindowCut : public testing::TestWithParam<CutCase> {};

TEST_P(WindowCut, EndsBeforeTheFirstTerminator) {
    EXPECT_EQ(WindowCutLength(GetParam().bytes), GetParam().cut);
}

// The s suffix keeps the NULs inside a literal, and splitting "ab\x1A" from "cd" stops the hex
// escape from swallowing c and d. A high byte takes the next byte with it: before a NUL it is cut
// off too (2), but as the last byte it stays (3). Labels become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowCut,
    testing::Values(CutCase{"no_terminator", "abcd", 4}, CutCase{"nul", "ab\0cd"s, 2},
                    CutCase{"eof_byte",
                            "ab\x1A"
                            "cd",
                            2},
                    CutCase{"high_byte_before_nul", "ab\xB0\0cd"s, 2},
                    CutCase{"high_byte_pair_kept",
                            "ab\xB0\xA1"
                            "cd",
                            6},
                    CutCase{"high_byte_last", "ab\xB0", 3}, CutCase{"leading_nul", "\0ab"s, 0}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.label); });

TEST(SaveBytes, ReadsAreBoundedByTheFile) {
    const SaveBytes file(
        "\x01\x02\x03\x04\x05"
        "abc"s);
    EXPECT_EQ(file.ReadI32(0), 0x04030201);
    EXPECT_EQ(file.ReadI32(6), 0x6362);  // two bytes exist, the rest read as 0
    EXPECT_EQ(file.ReadI32(8), 0);
    // Bytes 0 and 1 would fall inside this range, yet a negative start gives 0 for the whole
    // value.
    EXPECT_EQ(file.ReadI32(-2), 0);
    EXPECT_EQ(file.ReadU8(4), 5);
    EXPECT_EQ(file.ReadWindow(5), "abc");
    EXPECT_EQ(file.ReadWindow(8), "");
    EXPECT_EQ(file.ReadWindow(1'000'000), "");
    EXPECT_EQ(file.ReadText(5, 2), "ab");
}

TEST(SaveBytes, WindowReadsAtMostOneHundredBytes) {
    const SaveBytes file(std::string(150, 'x'));
    EXPECT_EQ(file.ReadWindow(0).size(), 100u);
    EXPECT_EQ(file.ReadWindow(120).size(), 30u);
}

TEST(SaveBytes, WritesOutsideTheFileAreRefusedAndRecorded) {
    SaveBytes file(std::string(8, '\0'));
    EXPECT_TRUE(file.WriteI32(4, -2));
    EXPECT_EQ(file.ReadI32(4), -2);
    EXPECT_FALSE(file.Failed());
    // Four bytes from offset 5 would end at 9, one past the size of 8.
    EXPECT_FALSE(file.WriteI32(5, 1));
    EXPECT_TRUE(file.Failed());
    EXPECT_FALSE(file.WriteU8(-1, 1));
    EXPECT_FALSE(file.DeleteBytes(6, 3));
    EXPECT_FALSE(file.InsertBytes(9, "x"));
    EXPECT_EQ(file.Size(), 8);
    EXPECT_NE(file.Failure().find("offset 5"), std::string::npos);  // the first failure is kept
}

TEST(SaveBytes, InsertAndDeleteMoveWhatFollows) {
    SaveBytes file("abcdef");
    ASSERT_TRUE(file.InsertBytes(2, "XY"));
    EXPECT_EQ(file.Bytes(), "abXYcdef");
    // Offset 8 equals the size here, which is still allowed and appends.
    ASSERT_TRUE(file.InsertBytes(8, "!"));
    EXPECT_EQ(file.Bytes(), "abXYcdef!");
    ASSERT_TRUE(file.DeleteBytes(0, 4));
    EXPECT_EQ(file.Bytes(), "cdef!");
    ASSERT_TRUE(file.WriteF32(0, 1.5f));
    EXPECT_EQ(file.ReadF32(0), 1.5f);
}

TEST(FindText, SearchesFromCharacterStartsOnly) {
    EXPECT_EQ(FindText("xx60RPyy", "60RP"), 3u);
    EXPECT_EQ(FindText("60RP", "60RP"), 1u);
    EXPECT_EQ(FindText("60R", "60RP"), 0u);
    EXPECT_EQ(FindText("x60rp", "60RP"), 0u);  // case-sensitive
    EXPECT_EQ(FindText("abc", ""), 0u);
    // The lead byte 0xB0 takes the next byte with it: "60RP" right behind it is passed over.
    EXPECT_EQ(FindText("\xB0"
                       "60RP",
                       "60RP"),
              0u);
    // After a whole two-byte character the marker starts a character again.
    EXPECT_EQ(FindText("\xB0\xA1"
                       "60RP",
                       "60RP"),
              3u);
    // The lead byte at index 1 consumes the "6", so only "0RP" is left to match.
    EXPECT_EQ(FindText("a\xB0"
                       "60RP",
                       "60RP"),
              0u);
    EXPECT_EQ(FindText("a\xB0"
                       "aa60RP",
                       "60RP"),
              5u);
}

}  // namespace
}  // namespace tw
