#pragma once
// Whole-file reads with a size limit, and crash-safe whole-file writes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.hpp"

namespace tw {

// Size limits that fit each kind of file the program reads.
inline constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
inline constexpr std::uintmax_t kSaveFileLimit = 256 * kMiB;
inline constexpr std::uintmax_t kEditsFileLimit = 1024 * kMiB;
inline constexpr std::uintmax_t kImageFileLimit = 4096 * kMiB;
inline constexpr std::uintmax_t kCatalogFileLimit = 16 * kMiB;
inline constexpr std::uintmax_t kSettingsFileLimit = 1 * kMiB;
inline constexpr std::uintmax_t kOrdinaryFileLimit = 64 * kMiB;

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

// The bytes of a regular file (a link is followed) of at most `limit` bytes. A folder, a
// device, a FIFO or a socket is refused without reading from it (and without waiting on it).
Result<std::string> ReadWholeFile(const std::filesystem::path& path,
                                  std::uintmax_t limit = kOrdinaryFileLimit);

// Writes the bytes to a fresh temporary file in the target's folder (created exclusively,
// never through a link), flushes it to disk and renames it over the target, so a crash leaves
// the old file or the new one. A link is written through: its final target is replaced and the
// link stays. An existing target keeps its permission bits (and owner and group where the
// system allows); one that is not a regular file, or is read-only, is refused. Temporary
// files left by an earlier killed write of the same target are removed.
Result<void> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Creates a new file (never replacing anything, never through a link) with the bytes and
// flushes it to disk; a failed or short write removes it again.
Result<void> WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// The file a path names once every link is followed (the path itself when it is no link).
Result<std::filesystem::path> FinalTarget(const std::filesystem::path& path);

// The name prefix of the temporary files WriteFileAtomically makes for a target; they end in
// kTemporarySuffix.
std::string TemporaryPrefix(const std::filesystem::path& target);
inline constexpr std::string_view kTemporarySuffix = ".partial";

}  // namespace tw
