#include "save_editor/core/save_file.hpp"

#include <system_error>

#include "common/file_io.hpp"

namespace tw {

std::optional<std::string> ReadSaveFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error) {
        return std::nullopt;
    }
    return ReadWholeFile(path);
}

}  // namespace tw
