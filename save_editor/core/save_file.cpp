/*
 * Reads a save whole through the shared file reader, capped at kSaveFileLimit.
 */
#include "save_editor/core/save_file.hpp"

#include "common/file_io.hpp"

namespace tw {

Result<std::string> ReadSaveFile(const std::filesystem::path& path) {
    return ReadWholeFile(path, kSaveFileLimit);
}

}  // namespace tw
