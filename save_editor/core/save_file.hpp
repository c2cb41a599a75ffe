#pragma once
// Reading a save file from disk in one go.

#include <filesystem>
#include <string>

#include "common/result.hpp"

namespace tw {

// The bytes of the file, or why they cannot be had: the path is not a regular file (a folder
// chosen in its place is refused here rather than read), cannot be read, or is larger than any
// save.
Result<std::string> ReadSaveFile(const std::filesystem::path& path);

}  // namespace tw
