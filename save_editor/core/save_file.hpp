#pragma once
// Reading a save file from disk in one go.

#include <filesystem>
#include <optional>
#include <string>

namespace tw {

// The bytes of the file, or nothing when the path is not a regular file or cannot be read
// (a folder chosen in its place is refused here rather than read).
std::optional<std::string> ReadSaveFile(const std::filesystem::path& path);

}  // namespace tw
