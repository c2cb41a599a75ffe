#include "common/text/hex.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace tw {
namespace {

TEST(HexToInt, ReadsDigitsAfterTheAddedOrPresentPrefix) {
    struct Case {
        std::string_view text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"ECEDA", 970458}, {"465300", 4608768},
        {"c", 12},         {"10", 16},
        {"0x1F", 31},      {"0xff", 255},
        {"aBcD", 0xABCD},  {"7FFFFFFF", 0x7FFFFFFF},
        {"12g4", 0x12},  // reading stops at the first non-digit
        {"0X1F", 0},     // "0X" is no prefix: "0x0X1F" stops at the X
        {"0x", 0},         {"", 0},
        {"xyz", 0},        {" 1F", 0},  // no space skipping: "0x 1F" has no digit
        {"-1", 0},                      // no sign either
        {"0x0x1", 0},                   // the second "0x" is read as text: "0" then stop
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
    }
}

TEST(HexToInt, KeepsTheLow32BitsOfLongerNumbers) {
    EXPECT_EQ(HexToInt("80000000"), INT32_MIN);
    EXPECT_EQ(HexToInt("FFFFFFFF"), -1);
    EXPECT_EQ(HexToInt("123456789"), 0x23456789);
    EXPECT_EQ(HexToInt("1FFFFFFFF"), -1);
}

TEST(IntToHex, FormatsUpperCaseWithOptionalZeroFill) {
    struct Case {
        std::int32_t value;
        bool zeroFill;
        std::string_view hex;
    };
    const Case cases[] = {
        {255, false, "FF"},
        {255, true, "000000FF"},
        {305419896, true, "12345678"},
        {305419896, false, "12345678"},
        {0, false, "0"},
        {0, true, "00000000"},
        {-1, false, "FFFFFFFF"},
        {INT32_MIN, true, "80000000"},
        {0xABCDEF, false, "ABCDEF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntToHex(c.value, c.zeroFill), c.hex) << c.value << " fill " << c.zeroFill;
    }
}

TEST(IntToHex, HexToIntReadsItBack) {
    for (const std::int32_t value : {0, 1, 0x7FFFFFFF, INT32_MIN, -2, 970458}) {
        EXPECT_EQ(HexToInt(IntToHex(value, false)), value);
        EXPECT_EQ(HexToInt(IntToHex(value, true)), value);
    }
}

}  // namespace
}  // namespace tw
