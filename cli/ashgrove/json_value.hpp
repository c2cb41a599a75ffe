#pragma once
// A small reader of JSON documents for `ashgrove apply`. Numbers keep their text, so a float
// written by dump is read back through the same number conversion as a typed value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ashgrove {

class JsonValue {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    // The number's text, or the string's UTF-8 value.
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool IsNull() const { return kind == Kind::Null; }
    // The member of that name, or null when absent (or when this is not an object).
    const JsonValue* Find(std::string_view name) const;
    // A number that is a whole i32, or nothing.
    std::optional<std::int32_t> Int() const;
};

// The document, or nothing with the reason in `error` (UTF-8).
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);

}  // namespace ashgrove
