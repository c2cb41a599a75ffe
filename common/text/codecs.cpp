// GBK and Big5 <-> UTF-8 through the generated tables; no iconv or ICU, whose mappings differ
// from Windows.

#include "common/text/codecs.hpp"

#include <cstdint>
#include <span>
#include <vector>

#include "common/text/code_tables.hpp"
#include "common/text/utf8.hpp"

namespace tw {

namespace {

using code_tables::EncodePreference;
using code_tables::Table;

// Windows code page 936 holds the euro sign as the single byte 0x80.
constexpr unsigned char kGbkEuroByte = 0x80;
constexpr char32_t kEuroSign = 0x20AC;

std::string DecodeDoubleBytes(std::string_view bytes, Table table, bool euroByte) {
    std::string utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[pos++]);
        char32_t character = utf8::kReplacement;
        if (byte < 0x80) {
            character = byte;
        } else if (byte == kGbkEuroByte && euroByte) {
            character = kEuroSign;
        } else if (code_tables::IsLeadByte(byte) && pos < bytes.size()) {
            const int index = code_tables::EntryIndex(byte, static_cast<unsigned char>(bytes[pos]));
            if (index >= 0) {
                ++pos;
                if (table[index] != 0) {
                    character = table[index];
                }
            }
            // A lead byte without a trail byte stands alone; the next byte is read afresh.
        }
        utf8::Append(utf8, character);
    }
    return utf8;
}

// Code page bytes of each UTF-16 code unit: 0 for none, below 0x100 for a single byte.
using EncodeTable = std::vector<std::uint16_t>;

EncodeTable Invert(Table decode, std::span<const EncodePreference> preferences) {
    EncodeTable encode(0x10000, 0);
    for (char16_t ascii = 1; ascii < 0x80; ++ascii) {
        encode[ascii] = ascii;
    }
    for (std::size_t index = 0; index < decode.size(); ++index) {
        const char16_t unicode = decode[index];
        if (unicode != 0 && encode[unicode] == 0) {  // the first code of a character wins
            encode[unicode] = code_tables::CodeAt(index);
        }
    }
    for (const EncodePreference& preference : preferences) {
        encode[preference.unicode] = preference.code;
    }
    return encode;
}

const EncodeTable& GbkEncodeTable() {
    static const EncodeTable table = [] {
        EncodeTable encode = Invert(code_tables::GbkToUnicode(), {});
        encode[kEuroSign] = kGbkEuroByte;
        return encode;
    }();
    return table;
}

const EncodeTable& Big5EncodeTable() {
    static const EncodeTable table =
        Invert(code_tables::Big5ToUnicode(), code_tables::Big5EncodePreferences());
    return table;
}

std::string EncodeUtf8(std::string_view utf8, const EncodeTable& table) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t character = utf8::ReadNext(utf8, pos);
        if (character == 0) {
            bytes.push_back('\0');
            continue;
        }
        const std::uint16_t code = character < table.size() ? table[character] : 0;
        if (code == 0) {
            bytes.push_back('?');
        } else if (code < 0x100) {
            bytes.push_back(static_cast<char>(code));
        } else {
            bytes.push_back(static_cast<char>(code >> 8));
            bytes.push_back(static_cast<char>(code & 0xFF));
        }
    }
    return bytes;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return DecodeDoubleBytes(gbk, code_tables::GbkToUnicode(), true);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return EncodeUtf8(utf8, GbkEncodeTable());
}

std::string Big5ToUtf8(std::string_view big5) {
    return DecodeDoubleBytes(big5, code_tables::Big5ToUnicode(), false);
}

std::string Utf8ToBig5(std::string_view utf8) {
    return EncodeUtf8(utf8, Big5EncodeTable());
}

}  // namespace tw
