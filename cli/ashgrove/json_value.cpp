/*
 * Reads JSON text into a tree of JsonValue by recursive descent. ParseJson makes a Parser for one
 * text; Value looks at the next character and hands over to the method for that kind, and Array
 * and Object call Value again for what they hold. These methods share one position that moves
 * forward over the text, and return false as soon as something does not fit, which their callers
 * pass up. Document turns that failure into a message and drops the partly filled tree.
 */
#include "cli/ashgrove/json_value.hpp"

#include <charconv>

namespace ashgrove {

namespace {

// Nesting deeper than this is refused, so a hostile document cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// Good for one document: the position and the error are not reset, and the text is a view, so its
// characters must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> Document(std::string& error) {
        JsonValue value;
        if (!Value(value, 0)) {
            // The position is where reading stopped, in bytes from 0: for [1 2] the parser stands
            // on the 2 and reports byte 3.
            error = m_error + " at byte " + std::to_string(m_pos);
            return std::nullopt;
        }
        SkipSpace();
        // Value stops after one complete value, so a second one, as in 1 1, is caught here; blank
        // space at the end is accepted.
        if (m_pos != m_text.size()) {
            error = "text after the document at byte " + std::to_string(m_pos);
            return std::nullopt;
        }
        return value;
    }

  private:
    bool Fail(std::string what) {
        // The innermost failure comes first and stays, so a later Fail on the way out does not
        // hide the more exact reason.
        if (m_error.empty()) {
            m_error = std::move(what);
        }
        return false;
    }
    void SkipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }
    bool Literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) {
            return Fail("unexpected text");
        }
        m_pos += word.size();
        return true;
    }
    bool Value(JsonValue& out, int depth) {
        // The outermost value has depth 0 and each level adds one, so a value at depth 64 is still
        // read and one at 65 is refused before it can recurse further.
        if (depth > kMaxDepth) {
            return Fail("nesting too deep");
        }
        SkipSpace();
        if (m_pos >= m_text.size()) {
            return Fail("unexpected end");
        }
        const char c = m_text[m_pos];
        if (c == '{') {
            return Object(out, depth);
        }
        if (c == '[') {
            return Array(out, depth);
        }
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return String(out.text);
        }
        if (c == 't' || c == 'f') {
            out.kind = JsonValue::Kind::Bool;
            out.boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.kind = JsonValue::Kind::Null;
            return Literal("null");
        }
        // Whatever is left must be a number; a stray character, such as the ] in [1,], is refused
        // there as not a value.
        return Number(out);
    }
    bool Number(JsonValue& out) {
        const std::size_t start = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-') {
            ++m_pos;
        }
        const auto digits = [this] {
            const std::size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
                ++m_pos;
            }
            // False when no digit was found, which is how a lone minus, 1. and 1e are refused.
            return m_pos > from;
        };
        if (!digits()) {
            return Fail("not a value");
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!digits()) {
                return Fail("bad number");
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            if (!digits()) {
                return Fail("bad number");
            }
        }
        out.kind = JsonValue::Kind::Number;
        // The text is kept unconverted, so 0.1 is not rounded here and the number's type is chosen
        // by whoever reads it.
        out.text = std::string(m_text.substr(start, m_pos - start));
        return true;
    }
    // The size of the code decides the number of bytes: 0x53E4 needs three, split into 4, 6 and 6
    // bits, which gives E5 8F A4.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    bool Hex4(std::uint32_t& code) {
        // Checked before the end pointer is formed below, which would otherwise lie beyond the
        // text.
        if (m_pos + 4 > m_text.size()) {
            return Fail("bad escape");
        }
        const char* first = m_text.data() + m_pos;
        // from_chars stops at the first character that is not a hex digit, so the returned pointer
        // shows whether all four were digits: 12G4 stops after two.
        if (std::from_chars(first, first + 4, code, 16).ptr != first + 4) {
            return Fail("bad escape");
        }
        m_pos += 4;
        return true;
    }
    bool String(std::string& out) {
        ++m_pos;  // the opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fail("control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) {
                // Leaves the loop for the unterminated message, since a backslash that ends the
                // text has no closing quote after it.
                break;
            }
            const char e = m_text[m_pos++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!Hex4(code)) {
                        return false;
                    }
                    // A character above U+FFFF is escaped as two halves of ten bits each: D83D and
                    // DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    if (code >= 0xD800 && code < 0xDC00 && m_text.substr(m_pos, 2) == "\\u") {
                        m_pos += 2;
                        std::uint32_t low = 0;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                            return Fail("bad surrogate pair");
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    return Fail("bad escape");
            }
        }
        return Fail("unterminated string");
    }
    bool Array(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Array;
        ++m_pos;
        SkipSpace();
        // The empty array is settled before the loop, because inside it a value must follow; so []
        // is accepted and [1,] is not.
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            // The element is filled in place. The nested call grows the element's own lists, not
            // this one, so the reference to the last item stays valid.
            out.items.emplace_back();
            if (!Value(out.items.back(), depth + 1)) {
                return false;
            }
            SkipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
            } else if (m_pos < m_text.size() && m_text[m_pos] == ']') {
                ++m_pos;
                return true;
            } else {
                return Fail("expected , or ]");
            }
        }
    }
    bool Object(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Object;
        ++m_pos;
        SkipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
                return Fail("expected a member name");
            }
            std::string name;
            if (!String(name)) {
                return false;
            }
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') {
                return Fail("expected :");
            }
            ++m_pos;
            out.members.emplace_back(std::move(name), JsonValue{});
            if (!Value(out.members.back().second, depth + 1)) {
                return false;
            }
            SkipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
            } else if (m_pos < m_text.size() && m_text[m_pos] == '}') {
                ++m_pos;
                return true;
            } else {
                return Fail("expected , or }");
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

}  // namespace

// Searches in document order, and the parser keeps repeated names, so the first of two equal names
// wins. The pointer leads into this value's own list and must not be used after that list changes.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const auto& [key, value] : members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<std::int32_t> JsonValue::Int() const {
    if (kind != Kind::Number) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const std::from_chars_result result = std::from_chars(first, last, value);
    // Both checks are needed: 2147483648 fails as out of range, while 1.5 and 1e3 convert the 1
    // and leave text over. So 1e3 is refused although its value is whole.
    if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& error) {
    return Parser(text).Document(error);
}

}  // namespace ashgrove
