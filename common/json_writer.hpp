#pragma once
// A small writer of compact JSON for the command-line tools. Texts must be UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next value inside an object.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view utf8);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& UInt(std::uint64_t value);
    // Shortest text that reads back to the same float (no NaN or infinity in JSON: null).
    JsonWriter& Float(float value);
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    const std::string& Text() const { return m_text; }

  private:
    void BeforeValue();
    // Shortest text that reads back to the same number; null for NaN and infinity.
    template <typename Number>
    JsonWriter& Shortest(Number value);

    std::string m_text;
    // Per open object or array: whether a value was already written in it.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
};

// The text as a quoted JSON string, with control characters and quotes escaped.
std::string JsonQuoted(std::string_view utf8);

}  // namespace tw
