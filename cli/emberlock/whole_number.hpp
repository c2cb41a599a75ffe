#pragma once
// A command-line argument that must be a whole number, all of it.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace tw::emberlock {

// The number the whole text spells (decimal, optional minus sign for signed types); nothing
// for an empty text, a text with anything else in it, or a number out of the type's range.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tw::emberlock
