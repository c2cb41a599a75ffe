#include "common/text/hex.hpp"

#include <array>

namespace tw {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t HexToInt(std::string_view text) {
    // Like StrToIntExA(STIF_SUPPORT_HEX) on "0x" + text unless the text already starts with
    // exactly "0x": the digits are what follows those two characters.
    if (text.starts_with("0x")) {
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        value = value << 4 | static_cast<std::uint32_t>(digit);  // keeps the low 32 bits
    }
    return static_cast<std::int32_t>(value);
}

std::string IntToHex(std::int32_t value, bool zeroFill) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value);
    std::array<char, 8> reversed{};
    std::size_t count = 0;
    do {
        reversed[count++] = kDigits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    std::string hex(zeroFill ? reversed.size() - count : 0, '0');
    while (count > 0) {
        hex.push_back(reversed[--count]);
    }
    return hex;
}

}  // namespace tw
