/*
 * Checks the lenient parsers that read a decimal number from the start of a text and ignore what
 * follows it. Leading white space, a sign, a fraction and an exponent are accepted, and text that
 * starts with no number gives 0 instead of an error. LeadingInt truncates exactly and clamps to
 * the 32-bit range, while LeadingFloat rounds to the nearest float and overflows to infinity.
 */
#include "common/text/number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tw {
namespace {

TEST(LeadingInt, TruncatesTheLeadingNumberTowardZero) {
    struct Case {
        std::string_view text;
        std::int32_t value;
    };
    // The exponent applies before the fraction is cut: 2.5e1 is 25, and 1234e-2 is 12.34 and gives
    // 12. Cutting first would turn 2.5e1 into 20.
    const Case cases[] = {
        {"12.7abc", 12},
        {"-3.9", -3},
        {"abc", 0},
        {"", 0},
        {"1e3", 1000},
        {"  42", 42},
        {"\t\n7", 7},
        {"+5", 5},
        {"-0.5", 0},
        {".9", 0},
        {"5.", 5},
        {"2.5e1", 25},
        {"1234e-2", 12},
        {"1e", 1},  // an exponent without digits is not read
        {"1e+", 1},
        {"3e-x", 3},
        {"-", 0},
        {".", 0},
        {"+.e1", 0},
        {"x12", 0},
        {"- 3", 0},   // no space between sign and digits
        {"0x10", 0},  // no hexadecimal
        {"inf", 0},
        {"nan", 0},
        {"007", 7},
        {"1,000", 1},
        // Exact truncation: the double nearest to this is 2147483647.0.
        {"2147483646.99999999999", 2147483646},
        {"-2147483647.9999999999", -2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
    }
}

TEST(LeadingInt, SaturatesToTheI32Range) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::string_view text;
        std::int32_t value;
    };
    // Exponents too long for an integer must not wrap: with a nonzero number they clamp or give 0,
    // and with a zero number they stay 0. Neither the count of digits nor the exponent alone
    // decides overflow: twenty zeros after the point and then a 1, times 1e30, is 1e9 and fits.
    const Case cases[] = {
        {"99999999999", kMax},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"-99999999999", kMin},
        {"1e10", kMax},
        {"-1e10", kMin},
        {"1e99999999999999999999", kMax},
        {"1e-99999999999999999999", 0},
        {"0e99999999999999999999", 0},
        {"0.000000000000000000001e30", 1000000000},
        {"000000000000000000000000000012", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
    }
}

TEST(LeadingFloat, GivesTheNearestFloatOfTheLeadingNumber) {
    struct Case {
        std::string_view text;
        float value;
    };
    // Values are compared exactly, without a tolerance. 16777217 is 2^24 + 1, halfway between two
    // floats, and the tie goes to the even one, 16777216.
    const Case cases[] = {
        {"0.1", 0.1f},
        {"12.7abc", 12.7f},
        {"-3.9", -3.9f},
        {"1e3", 1000.0f},
        {"  +2.5e-1x", 0.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"16777217", 16777216.0f},  // rounds to the nearest float
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e", 1.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"0x1p3", 0.0f},  // no hexadecimal: the leading "0" is the number
        {"1e-50", 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingFloat(c.text), c.value) << c.text;
    }
}

TEST(LeadingFloat, OverflowGivesInfinityLikeStrtof) {
    EXPECT_EQ(LeadingFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(LeadingFloat("-1e99999999999"), -std::numeric_limits<float>::infinity());
    // -0.0 compares equal to 0.0, so only the sign bit shows that an underflowing negative number
    // keeps its sign.
    EXPECT_TRUE(std::signbit(LeadingFloat("-1e-50")));
}

}  // namespace
}  // namespace tw
