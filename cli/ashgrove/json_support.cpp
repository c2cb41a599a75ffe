#include "cli/ashgrove/json_support.hpp"

#include <charconv>
#include <cmath>

#include "common/text/codecs.hpp"

namespace ashgrove {

Json FloatJson(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    const std::to_chars_result shortest = std::to_chars(text, text + sizeof text, value);
    double parsed = 0;
    std::from_chars(text, shortest.ptr, parsed);
    // The double of the shortest text is printed as that text again; in the rare case that it
    // does not round to the same float, the float's exact double is used instead.
    return static_cast<float>(parsed) == value ? parsed : static_cast<double>(value);
}

Json GbkJson(std::string_view gbk) {
    return tw::GbkToUtf8(gbk);
}

std::string Printed(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool IsWholeNumber(const Json& json) {
    return json.is_number_integer();
}

}  // namespace ashgrove
