#pragma once
// Coordinate records: the rows of the coordinate catalog and the user's saved records share
// one form, seven fields each followed by "|": map code, scene code, scene code, x, y, z,
// description. The coordinate list stores one value per entry that says where its record is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The list value of a saved record (1-based index): 10000 + index.
inline constexpr std::int64_t kSavedRecordValueBase = 10000;

// Where a coordinate list entry's record lies: a catalog row (0-based) or a saved record
// (0-based).
struct CoordinateRecordPlace {
    bool saved = false;
    std::size_t index = 0;
};

// Any value above the catalog's row count is a saved record (value - 10000); the others are
// catalog row numbers from 1. Nothing when the value names no row or record at all.
bool PlaceOfListValue(std::int64_t value, std::size_t catalogRows, CoordinateRecordPlace& place);

// A record built from its texts: the map code three times, x, y, z and the description,
// each followed by "|".
std::string CoordinateRecord(std::string_view mapCode, std::string_view x, std::string_view y,
                             std::string_view z, std::string_view description);

// The records of a memory editor settings file (GBK, lines ending CR LF): lines 3 and on,
// each kept only when it splits into more than six fields, in file order.
std::vector<std::string> SavedCoordinateRecordsOf(std::string_view settingsText);

}  // namespace tw
