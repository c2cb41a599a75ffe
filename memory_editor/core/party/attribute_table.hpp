#pragma once
// The 68 rows of a character's attribute grid: where each value lies in the CharacterData,
// whether it is a 32-bit integer (marker "1") or float (marker "2"), and its label.

#include <cstdint>
#include <string>

#include "memory_editor/core/game_data.hpp"

namespace tw {

inline constexpr int kAttributeRows = 68;

// Rows 9-15, 21 and 49 hold floats; every other row an integer.
bool IsFloatAttributeRow(int row);
// "1" for an integer row, "2" for a float row.
std::string AttributeMarker(int row);
// The row's label (GBK); empty outside 1-68.
std::string CharacterAttributeLabel(int row);
// Rows 1-5 at data + 0x8EC + 4(r - 1), rows 6-68 at data + 0xB0 + 4(r - 6).
Address CharacterAttributeAddress(std::int64_t data, int row);

}  // namespace tw
