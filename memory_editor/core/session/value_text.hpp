#pragma once
// How the memory editor writes the numbers it read into its boxes and grids: integers as
// decimal text, floats with six significant digits (as the boxes show them and the saved
// coordinate records keep them: "0.201102", "-3.31662", "0.00815825"), whatever the locale.

#include <charconv>
#include <cstdint>
#include <string>

namespace tw {

inline std::string IntText(std::int64_t value) {
    return std::to_string(value);
}

inline std::string FloatText(float value) {
    char buffer[32];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace tw
