#pragma once
// The marker scan of a game-1 save: fills SectionOffsets from the file's bytes.

#include <cstdint>
#include <string_view>

#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/section_offsets.hpp"

namespace tw {

// The marker text that begins the block directory; the scan stops there.
inline constexpr std::string_view kDirectoryMarkerText = "1001_Guangji_NotesLib";
// The most windows one scan reads.
inline constexpr std::int64_t kMaxScanWindows = 100'000'000;

// Reads the file in windows from offset 8 and records every marker found whole inside a
// window, with the order, resume and first-occurrence rules of the format. Files larger
// than the i32 offsets can express are not scanned (every offset stays 0).
SectionOffsets LocateSections(const SaveBytes& file);

}  // namespace tw
