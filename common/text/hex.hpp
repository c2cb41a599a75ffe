#pragma once
// Hexadecimal texts as the game data and the user write them.

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// Reads hexadecimal digits after a "0x" prefix (added unless the text starts with exactly
// "0x"), up to the first non-digit; 0 when there is none. Values wrap to 32 bits.
std::int32_t HexToInt(std::string_view text);
// Upper-case hexadecimal without prefix; with zeroFill, left-padded with "0" to 8 characters.
std::string IntToHex(std::int32_t value, bool zeroFill);

}  // namespace tw
