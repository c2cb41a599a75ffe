// Character-by-character simplified -> traditional conversion of GBK texts through the
// generated tables (tools/gen_text_tables.py, docs/text-tables.md).

#include "common/text/code_tables.hpp"
#include "common/text/codecs.hpp"

namespace tw {

namespace {

// Replaces every GBK double-byte character by its table entry. Other bytes, and a lead byte
// that is not followed by a trail byte, pass unchanged.
std::string ConvertDoubleBytes(std::string_view gbk, code_tables::Table table) {
    std::string converted;
    converted.reserve(gbk.size());
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        const auto byte = static_cast<unsigned char>(gbk[pos]);
        const int index =
            code_tables::IsLeadByte(byte) && pos + 1 < gbk.size()
                ? code_tables::EntryIndex(byte, static_cast<unsigned char>(gbk[pos + 1]))
                : -1;
        if (index < 0) {
            converted.push_back(gbk[pos++]);
            continue;
        }
        converted.push_back(static_cast<char>(table[index] >> 8));
        converted.push_back(static_cast<char>(table[index] & 0xFF));
        pos += 2;
    }
    return converted;
}

}  // namespace

std::string GbkToBig5Traditional(std::string_view gbk) {
    return ConvertDoubleBytes(gbk, code_tables::GbkToBig5Traditional());
}

std::string GbkToGbkTraditional(std::string_view gbk) {
    return ConvertDoubleBytes(gbk, code_tables::GbkToGbkTraditional());
}

}  // namespace tw
