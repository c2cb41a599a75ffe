#pragma once
// Catalog texts: game data carried by the program as GBK text tables. Rows end with CR LF,
// fields are separated by "|"; the empty piece after the last CR LF is not a row and the
// empty piece after a row's trailing "|" is not a field.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The rows of a catalog text, in order.
std::vector<std::string> SplitCatalogRows(std::string_view text);

// The fields of one row, in order; empty fields between bars are kept.
std::vector<std::string_view> SplitCatalogFields(std::string_view row);

// Field `column` (numbered from 1) of a row, or an empty text when the row has fewer fields.
std::string_view CatalogField(std::string_view row, std::size_t column);

// A user's replacement for a built-in catalog: the file of that name in a "catalogs" folder
// below one of the given folders (searched in order), or nothing when there is none. The
// caller checks that the file is complete before using it.
std::optional<std::string> FindUserCatalog(const std::vector<std::filesystem::path>& folders,
                                           std::string_view fileName);

}  // namespace tw
