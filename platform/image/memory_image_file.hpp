#pragma once
// The .gj2img memory image file: all integers unsigned 32-bit little-endian, texts UTF-8.
//   "GJ2IMG01", pid, exe-name length + bytes;
//   module count, per module: base, size, name length + bytes;
//   window count, per window: handle, pid, thread id, visible (0/1), class length + bytes,
//     title length + bytes;
//   region count, per region (sorted by base, not overlapping): base, size, protection
//     (Windows PAGE_* value), then size bytes.
// A region may end exactly at 4 GiB but not beyond.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "platform/image/memory_image.hpp"

namespace tw {

inline constexpr std::string_view kMemoryImageMagic = "GJ2IMG01";

// Whether the image can be stored and used, or why not (regions out of order, overlapping or
// beyond 4 GiB, a text or list too long for its count).
Result<void> CheckMemoryImage(const MemoryImage& image);

// The file's bytes, or why CheckMemoryImage objects.
Result<std::string> EncodeMemoryImage(const MemoryImage& image);
// The image in the bytes, or why they are not a sound image: wrong magic, truncated, counts or
// sizes beyond what the bytes hold, regions out of order, overlapping or beyond 4 GiB, a
// visible flag other than 0 or 1, bytes after the last region.
Result<MemoryImage> DecodeMemoryImage(std::string_view bytes);

// The image in the file (a regular file within the image size limit), or why there is none.
Result<MemoryImage> LoadMemoryImage(const std::filesystem::path& path);
// Writes the file atomically, or says why nothing was written.
Result<void> SaveMemoryImage(const std::filesystem::path& path, const MemoryImage& image);

}  // namespace tw
