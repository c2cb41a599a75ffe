/*
 * Cuts catalog text into rows and rows into fields, and fetches a user's catalog file from disk as
 * raw bytes. Rows are copied out of the text, while fields are views into their row, so the row
 * has to outlive them.
 */
#include "common/catalog.hpp"

#include "common/file_io.hpp"

namespace tw {

namespace {
constexpr std::string_view kRowEnd = "\r\n";
}

std::vector<std::string> SplitCatalogRows(std::string_view text) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(kRowEnd, start);
        if (end == std::string_view::npos) {
            rows.emplace_back(text.substr(start));
            break;
        }
        rows.emplace_back(text.substr(start, end - start));
        start = end + kRowEnd.size();
    }
    return rows;
}

std::vector<std::string_view> SplitCatalogFields(std::string_view row) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // For "a||b|" this yields "a", an empty field and "b": after the last bar start equals the
    // size and the loop ends.
    while (start < row.size()) {
        const std::size_t bar = row.find('|', start);
        if (bar == std::string_view::npos) {
            fields.push_back(row.substr(start));
            break;
        }
        fields.push_back(row.substr(start, bar - start));
        start = bar + 1;
    }
    return fields;
}

std::string_view CatalogField(std::string_view row, std::size_t column) {
    const std::vector<std::string_view> fields = SplitCatalogFields(row);
    if (column == 0 || column > fields.size()) {
        return {};
    }
    // Still valid after the local list is gone, since it points into the caller's row.
    return fields[column - 1];
}

std::optional<std::string> FindUserCatalog(const std::vector<std::filesystem::path>& folders,
                                           std::string_view fileName) {
    const std::u8string name(fileName.begin(), fileName.end());
    for (const std::filesystem::path& folder : folders) {
        if (folder.empty()) {
            continue;
        }
        // A file that is absent, unreadable or over the limit is passed over and the next folder
        // is tried.
        if (Result<std::string> bytes =
                ReadWholeFile(folder / "catalogs" / name, kCatalogFileLimit)) {
            return std::move(*bytes);
        }
    }
    return std::nullopt;
}

}  // namespace tw
