/*
 * Decodes one row of a data table into text fields. DecodeTableRow picks the column codes and
 * drives a FieldReader, whose position moves forward as values are read; the first read that fails
 * leaves its reason in the reader, and the row takes it over and stops. Raw strings go through
 * DataTableText on their way to GBK. Reads are bounded by the file's end and not by the row's own
 * length word, which is skipped unread.
 */
#include "memory_editor/core/data_table/table_row.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/text/codecs.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// Reads fields forward from a position, never past the file's end.
class FieldReader {
  public:
    FieldReader(const DataTableFile& file, std::uint64_t position)
        : m_bytes(file.Bytes()), m_position(position) {}

    std::uint64_t Position() const { return m_position; }
    // Gives 0 for a position at or past the end, so the callers' size checks hold without the
    // subtraction wrapping.
    std::uint64_t Left() const {
        return m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    }
    const std::string& Problem() const { return m_problem; }

    // Decodes one value of the code into `out` (an unknown code leaves it empty and does not
    // move on). False when it runs past the end of the file.
    bool Value(char code, std::string& out) {
        out.clear();
        switch (code) {
            case kFloatColumn: {
                std::uint32_t word = 0;
                if (!Word(word, "a float")) {
                    return false;
                }
                out = FloatText(std::bit_cast<float>(word));
                return true;
            }
            case kIntColumn: {
                std::uint32_t word = 0;
                if (!Word(word, "an integer")) {
                    return false;
                }
                out = IntText(static_cast<std::int32_t>(word));
                return true;
            }
            case kStringColumn:
                return String(out);
            default:
                return true;
        }
    }

    // Header offsets count from the field's start: value at 4, count at 8, element code at 16.
    // Elements go through Value, so an element code of t takes the default branch and yields empty
    // texts; lists do not nest.
    bool List(TableField& field) {
        if (Left() < kListHeader) {
            return Fail("a list's 19-byte header runs past the end of the file");
        }
        const auto value = static_cast<std::int32_t>(WordAt(m_position + 4));
        const std::uint32_t count = WordAt(m_position + 8);
        const char elementCode = m_bytes[m_position + 16];
        m_position += kListHeader;
        field.value = IntText(value);
        // Every element of a known type takes at least 4 bytes; an unknown type takes none,
        // but its count must still be one the file could hold.
        if (count > Left() / 4) {
            return Fail("a list of " + std::to_string(count) +
                        " elements runs past the end of the file");
        }
        field.elements.resize(count);
        for (std::string& element : field.elements) {
            if (!Value(elementCode, element)) {
                return false;
            }
        }
        return true;
    }

  private:
    // Callers must have made sure that 4 bytes lie at the position; memcpy copes with words that
    // are not aligned.
    std::uint32_t WordAt(std::uint64_t position) const {
        std::uint32_t value = 0;
        std::memcpy(&value, m_bytes.data() + position, 4);
        return value;
    }

    bool Word(std::uint32_t& value, const char* what) {
        if (Left() < 4) {
            return Fail(std::string(what) + " runs past the end of the file");
        }
        value = WordAt(m_position);
        m_position += 4;
        return true;
    }

    bool String(std::string& out) {
        std::uint32_t length = 0;
        if (!Word(length, "a string's length")) {
            return false;
        }
        // This test must precede the length check, which would reject 0xFFFFFFFF as too long. The
        // text is made from the length word's own 4 bytes, hence the step back over what Word
        // consumed.
        if (length == kNullStringLength) {
            out = DataTableText(m_bytes.substr(m_position - 4, 4));
            return true;
        }
        if (length > Left()) {
            return Fail("a string of " + std::to_string(length) +
                        " bytes runs past the end of the file");
        }
        out = DataTableText(m_bytes.substr(m_position, length));
        m_position += length;
        return true;
    }

    bool Fail(std::string problem) {
        m_problem = std::move(problem);
        return false;
    }

    std::string_view m_bytes;
    std::uint64_t m_position;
    std::string m_problem;
};

}  // namespace

std::string DataTableText(std::string_view utf8) {
    // Without a zero byte, find gives npos and substr keeps the whole view.
    utf8 = utf8.substr(0, utf8.find('\0'));
    std::string text;
    if (std::ranges::all_of(utf8, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        text.assign(utf8);  // ASCII is the same in UTF-8 and GBK
    } else {
        text = Utf8ToGbk(utf8);
    }
    if (text == " ") {
        text = "FFFFFFFF";
    }
    return text;
}

void DecodeTableRow(const DataTableFile& file, const TableBlock& table, std::uint64_t rowStart,
                    TableRow& row, std::size_t fieldLimit) {
    row.fieldCount = 0;
    row.problem.clear();
    row.end = rowStart;
    if (rowStart > file.Size() || file.Size() - rowStart < 4) {
        row.problem = "the row's length word lies past the end of the file";
        return;
    }
    const std::string_view codes = file.ColumnCodes(table);
    const std::size_t wanted = std::min<std::size_t>(codes.size(), fieldLimit);
    // The vector grows and is not shrunk here, so later rows reuse its strings; readers must stop
    // at fieldCount.
    if (row.fields.size() < wanted) {
        row.fields.resize(wanted);
    }
    FieldReader reader(file, rowStart + 4);
    for (std::size_t column = 0; column < wanted; ++column) {
        TableField& field = row.fields[column];
        field.code = codes[column];
        // Value clears just the text, so elements left from an earlier row's list have to go here.
        field.elements.clear();
        const bool read =
            field.code == kListColumn ? reader.List(field) : reader.Value(field.code, field.value);
        if (!read) {
            row.problem = "field " + std::to_string(column + 1) + ": " + reader.Problem();
            break;
        }
        // Raised after a successful read, so a failing field is left out: if field 3 fails,
        // fieldCount stays 2.
        row.fieldCount = column + 1;
    }
    // After a failure this may lie inside the failed field, such as just past a string's length
    // word.
    row.end = reader.Position();
}

}  // namespace tw
