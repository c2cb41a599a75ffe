// Converting X11 window texts to the GBK texts the lookups compare.

#include "platform/linux/window_text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/process_window_provider.hpp"

namespace tw {
namespace {

using namespace std::string_literals;

constexpr const char* kGu = "\xB9\xC5";          // 古 in GBK
constexpr const char* kGuUtf8 = "\xE5\x8F\xA4";  // 古 in UTF-8

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct CutCase {
    std::string gbk;
    std::size_t limit;
    std::string expected;
};

void PrintTo(const CutCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.gbk) << " to " << c.limit;
}

class CutGbkTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutGbkTest, NeverSplitsADoubleByteCharacter) {
    EXPECT_EQ(CutGbk(GetParam().gbk, GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CutGbkTest,
    ::testing::Values(CutCase{"GuJian", 6, "GuJian"}, CutCase{"GuJian", 3, "GuJ"},
                      CutCase{"ab"s + kGu, 3, "ab"}, CutCase{"ab"s + kGu, 4, "ab"s + kGu},
                      CutCase{"a"s + kGu + "b", 3, "a"s + kGu},
                      // A trail byte may look like an ASCII letter; it still belongs to the pair.
                      CutCase{"\x81\x41\x81\x41", 3, "\x81\x41"},
                      // A lead byte with nothing after it counts alone.
                      CutCase{"ab\xB9", 3, "ab\xB9"}, CutCase{"", 5, ""}));

TEST(WindowTextTest, KeepsAtMostTheLimitWithoutSplittingCharacters) {
    EXPECT_EQ(WindowTextFromUtf8(Repeat("G", 300)), Repeat("G", kWindowTextLimit));
    EXPECT_EQ(WindowTextFromUtf8(Repeat(kGuUtf8, 200)), Repeat(kGu, kWindowTextLimit / 2));
    // Odd start: the last character that would end past the limit is left out whole.
    EXPECT_EQ(WindowTextFromUtf8("a" + Repeat(kGuUtf8, 200)), "a" + Repeat(kGu, 126));
}

TEST(WindowTextTest, StopsAtTheFirstNul) {
    EXPECT_EQ(WindowTextFromUtf8("GuJian\0second"s), "GuJian");
}

TEST(LegacyTextTest, UsesUtf8WhenValidAndLatin1Otherwise) {
    EXPECT_EQ(LegacyTextToUtf8("GuJian"), "GuJian");
    EXPECT_EQ(LegacyTextToUtf8(kGuUtf8), kGuUtf8);
    EXPECT_EQ(LegacyTextToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(LegacyTextToUtf8("\xFF"), "\xC3\xBF");
}

struct Utf8Case {
    std::string text;
    bool valid;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text);
}

class Utf8ValidityTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ValidityTest, AcceptsOnlyWellFormedSequences) {
    EXPECT_EQ(IsValidUtf8(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ValidityTest,
                         ::testing::Values(Utf8Case{"", true}, Utf8Case{"ascii", true},
                                           Utf8Case{"\xE5\x8F\xA4\xE5\x89\x91", true},
                                           Utf8Case{"\xF0\x9F\x98\x80", true},
                                           Utf8Case{"\xC0\xAF", false},          // overlong
                                           Utf8Case{"\xE0\x80\xAF", false},      // overlong
                                           Utf8Case{"\xED\xA0\x80", false},      // surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", false},  // > U+10FFFF
                                           Utf8Case{"\xE5\x8F", false},          // cut short
                                           Utf8Case{"\x80", false},
                                           Utf8Case{"\xB9\xC5", false}));  // GBK, not UTF-8

}  // namespace
}  // namespace tw
