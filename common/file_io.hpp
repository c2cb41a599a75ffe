#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes the bytes to a temporary file in the same folder and then replaces the target with
// it, so a crash never leaves a half-written file. Returns an error text, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tw
