#pragma once
// How the memory editor writes the numbers it read into its boxes and grids: integers as
// decimal text, floats as the shortest text that reads back to the same float.

#include <charconv>
#include <cstdint>
#include <string>

namespace tw {

inline std::string IntText(std::int64_t value) {
    return std::to_string(value);
}

inline std::string FloatText(float value) {
    char buffer[32];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace tw
