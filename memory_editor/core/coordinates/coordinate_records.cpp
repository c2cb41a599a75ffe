/*
 * Converts between the forms a coordinate record takes: a list value into the place of its record,
 * box texts into a record line, and settings text into the saved lines.
 */
#include "memory_editor/core/coordinates/coordinate_records.hpp"

#include "common/catalog.hpp"

namespace tw {

namespace {

// Fields a saved record line must have more of to be kept.
constexpr std::size_t kIgnoredFieldCount = 6;

}  // namespace

// With 300 catalog rows, 300 is row 299 and 10001 is saved record 0, while 0, 301 and 10000 name
// nothing and leave `place` untouched. Whether the saved index exists is for the caller to check.
bool PlaceOfListValue(std::int64_t value, std::size_t catalogRows, CoordinateRecordPlace& place) {
    if (value > static_cast<std::int64_t>(catalogRows)) {
        if (value <= kSavedRecordValueBase) {
            return false;
        }
        place = {true, static_cast<std::size_t>(value - kSavedRecordValueBase - 1)};
        return true;
    }
    if (value < 1) {
        return false;
    }
    place = {false, static_cast<std::size_t>(value - 1)};
    return true;
}

std::string CoordinateRecord(std::string_view mapCode, std::string_view x, std::string_view y,
                             std::string_view z, std::string_view description) {
    std::string record;
    for (const std::string_view field : {mapCode, mapCode, mapCode, x, y, z, description}) {
        record += field;
        record += '|';
    }
    return record;
}

std::vector<std::string> SavedCoordinateRecordsOf(std::string_view settingsText) {
    std::vector<std::string> records;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= settingsText.size()) {
        const std::size_t end = settingsText.find("\r\n", start);
        const std::string_view line = settingsText.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The counter is raised before the field test, so rejected lines count too.
        if (++lineNumber >= 3 && SplitCatalogFields(line).size() > kIgnoredFieldCount) {
            records.emplace_back(line);
        }
        // A last line without CR LF has already been handled here.
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 2;
    }
    return records;
}

}  // namespace tw
