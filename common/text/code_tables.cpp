/*
 * Compiles the generated tables into constant arrays and hands them out as views without copying.
 * The arrays have static storage, so a view stays valid for the whole run.
 */
#include "common/text/code_tables.hpp"

#include <iterator>

namespace tw::code_tables {

namespace {

// The braces reject a constant that does not fit in 16 bits, as that would be a narrowing
// conversion.
constexpr std::uint16_t kGbkToUnicode[] = {
#include "common/text/tables/gbk_to_unicode.inc"
};

constexpr std::uint16_t kBig5ToUnicode[] = {
#include "common/text/tables/big5_to_unicode.inc"
};

constexpr std::uint16_t kGbkToBig5Traditional[] = {
#include "common/text/tables/gbk_to_big5_traditional.inc"
};

constexpr std::uint16_t kGbkToGbkTraditional[] = {
#include "common/text/tables/gbk_to_gbk_traditional.inc"
};

constexpr EncodePreference kBig5EncodePreferences[] = {
#include "common/text/tables/big5_encode_preferences.inc"
};

// A generated file of the wrong length must not compile.
static_assert(std::size(kGbkToUnicode) == kEntryCount);
// 126 lead bytes times 190 trail bytes make 23940 entries, so one index fits all four tables.
static_assert(std::size(kBig5ToUnicode) == kEntryCount);
static_assert(std::size(kGbkToBig5Traditional) == kEntryCount);
static_assert(std::size(kGbkToGbkTraditional) == kEntryCount);

}  // namespace

Table GbkToUnicode() {
    return Table(kGbkToUnicode);
}
Table Big5ToUnicode() {
    return Table(kBig5ToUnicode);
}
Table GbkToBig5Traditional() {
    return Table(kGbkToBig5Traditional);
}
Table GbkToGbkTraditional() {
    return Table(kGbkToGbkTraditional);
}
std::span<const EncodePreference> Big5EncodePreferences() {
    return kBig5EncodePreferences;
}

}  // namespace tw::code_tables
