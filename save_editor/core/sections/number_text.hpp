#pragma once
// Number texts of the section models: floats shown as the shortest text that reads back to the
// same f32, so a value read, shown and written back untouched keeps its bytes.

#include <charconv>
#include <string>

namespace tw {

inline std::string ShortestFloatText(float value) {
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace tw
