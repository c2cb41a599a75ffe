#pragma once
// A writer of compact JSON for the command-line tools, in the order of its calls, on top of
// nlohmann-json. Texts must be UTF-8 (an invalid byte is written as U+FFFD).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class JsonWriter {
  public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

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
    // Shortest text that reads back to the same double; null for NaN and infinity.
    JsonWriter& Double(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();

    // The document written so far (complete once every object and array is closed).
    const std::string& Text() const;

  private:
    struct Document;
    std::unique_ptr<Document> m_document;
};

// The text as a quoted JSON string, with control characters and quotes escaped.
std::string JsonQuoted(std::string_view utf8);

}  // namespace tw
