#pragma once
// The generated double-byte code tables (common/text/tables/*.inc, made by
// tools/gen_text_tables.py) and the layout they share: one row of 190 entries per lead byte
// 0x81..0xFE, one entry per trail byte 0x40..0x7E and 0x80..0xFE.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tw::code_tables {

inline constexpr int kLeadCount = 126;
inline constexpr int kTrailCount = 190;
inline constexpr std::size_t kEntryCount = kLeadCount * kTrailCount;

using Table = std::span<const std::uint16_t, kEntryCount>;

constexpr bool IsLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// Table position of a lead byte and the byte after it; -1 when that byte is no trail byte.
constexpr int EntryIndex(unsigned char lead, unsigned char trail) {
    int column = -1;
    if (trail >= 0x40 && trail <= 0x7E) {
        column = trail - 0x40;
    } else if (trail >= 0x80 && trail <= 0xFE) {
        column = trail - 0x80 + (0x7F - 0x40);
    }
    return column < 0 ? -1 : (lead - 0x81) * kTrailCount + column;
}

// The double-byte code (lead << 8 | trail) at a table position.
constexpr std::uint16_t CodeAt(std::size_t index) {
    const auto lead = static_cast<unsigned>(0x81 + index / kTrailCount);
    const auto column = static_cast<unsigned>(index % kTrailCount);
    const unsigned trail = column < 0x3F ? 0x40 + column : 0x80 + column - 0x3F;
    return static_cast<std::uint16_t>(lead << 8 | trail);
}

// Decoding: UTF-16 code unit of each code, 0 where the code page has none.
Table GbkToUnicode();
Table Big5ToUnicode();

// Display conversion: the code each GBK code becomes.
Table GbkToBig5Traditional();
Table GbkToGbkTraditional();

// Characters Big5 holds twice, with the code Windows encodes them to.
struct EncodePreference {
    char16_t unicode;
    std::uint16_t code;
};
std::span<const EncodePreference> Big5EncodePreferences();

}  // namespace tw::code_tables
