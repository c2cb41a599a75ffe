/*
 * Builds a JSON tree in memory from a chain of calls and turns it into text on request. Every
 * value call goes through Document::Put, which finds the destination from the stack of open
 * containers and, inside an object, from the last key given. The Begin calls also push the new
 * container on that stack, and the End calls pop it. Inside an object, Key must therefore come
 * before each value.
 */
#include "common/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

namespace {

using Json = nlohmann::ordered_json;

std::string Dumped(const Json& json) {
    // An indent of -1 keeps everything on one line. The replace handler matters because the
    // default one throws on invalid UTF-8.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The double whose shortest text is the float's shortest text, when it reads back to the same
// float; otherwise the float's exact double.
double ExactDouble(float value) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    double parsed = 0;
    std::from_chars(text, end.ptr, parsed);
    // For 0.1f the text is "0.1", which parses to the double 0.1 and narrows back to 0.1f, so 0.1
    // is written and not 0.10000000149011612.
    return static_cast<float>(parsed) == value ? parsed : static_cast<double>(value);
}

}  // namespace

// The values built so far: the root and the open objects and arrays, innermost last.
struct JsonWriter::Document {
    Json root;
    bool started = false;
    // These point into the tree. Growing a container may move its elements, but only the innermost
    // open one ever grows, so the pointers stay valid.
    std::vector<Json*> open;
    std::string key;
    mutable std::string text;

    // Puts a value where the calls so far say; returns where it went.
    Json* Put(Json value) {
        if (open.empty()) {
            // With nothing open, a further top-level value replaces the earlier one.
            root = std::move(value);
            started = true;
            return &root;
        }
        Json& container = *open.back();
        if (container.is_object()) {
            // A repeated key finds its existing slot, so the later value overwrites the earlier
            // one in place.
            Json& slot = container[key];
            slot = std::move(value);
            return &slot;
        }
        container.push_back(std::move(value));
        return &container.back();
    }
};

JsonWriter::JsonWriter() : m_document(std::make_unique<Document>()) {}
JsonWriter::~JsonWriter() = default;

JsonWriter& JsonWriter::BeginObject() {
    m_document->open.push_back(m_document->Put(Json::object()));
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    // A surplus End call is ignored.
    if (!m_document->open.empty()) {
        m_document->open.pop_back();
    }
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    m_document->open.push_back(m_document->Put(Json::array()));
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    return EndObject();
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    m_document->key = name;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    m_document->Put(std::string(utf8));
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    m_document->Put(value);
    return *this;
}

JsonWriter& JsonWriter::UInt(std::uint64_t value) {
    m_document->Put(value);
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    m_document->Put(std::isfinite(value) ? Json(ExactDouble(value)) : Json(nullptr));
    return *this;
}

JsonWriter& JsonWriter::Double(double value) {
    m_document->Put(std::isfinite(value) ? Json(value) : Json(nullptr));
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    m_document->Put(value);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    m_document->Put(nullptr);
    return *this;
}

const std::string& JsonWriter::Text() const {
    // Without the flag, an untouched writer would give "null", the text of a default Json. The
    // returned reference is to a buffer that the next call overwrites.
    m_document->text = m_document->started ? Dumped(m_document->root) : std::string();
    return m_document->text;
}

std::string JsonQuoted(std::string_view utf8) {
    return Dumped(Json(std::string(utf8)));
}

}  // namespace tw
