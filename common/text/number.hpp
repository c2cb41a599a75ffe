#pragma once
// The one conversion of typed or stored number texts used everywhere: the leading number of
// the text, 0 when there is none, truncated toward zero.

#include <cstdint>
#include <string_view>

namespace tw {

// Leading decimal number (optional spaces, sign, digits, fraction, exponent), truncated
// toward zero and saturated to the i32 range; 0 when the text does not start with a number.
std::int32_t LeadingInt(std::string_view text);
// Leading decimal number as the nearest f32; 0 when the text does not start with a number.
float LeadingFloat(std::string_view text);
// Leading decimal number as the nearest double; 0 when the text does not start with a number.
double LeadingDouble(std::string_view text);

}  // namespace tw
