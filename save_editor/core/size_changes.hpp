#pragma once
// Services for writers that change the length of a save: resizing a length-prefixed text,
// keeping the block directory and the directory position at offset 0 consistent, and
// keeping the header size field in step with the header.

#include <string_view>

#include "save_editor/core/open_save.hpp"

namespace tw {

// The most directory entries ApplySizeChange adjusts.
inline constexpr int kMaxDirectoryEntries = 1'000'000;
// The name of the directory entry that ends the adjusted entries.
inline constexpr std::string_view kDirectoryEndName = "saveHeadInfo";
// Byte inserted while a text grows, before the new text is written over it.
inline constexpr char kTextFiller = 0x1E;

// Replaces the length-prefixed text whose first byte is at pos (its i32 length 4 bytes
// before) by newText; oldText's byte length says how long the stored text is. The caller then
// calls ApplySizeChange(pos, new length − old length). Refused (false, nothing changed, a
// failure recorded in save.file) when the save has no block directory.
bool ResizeText(OpenSave& save, FilePos pos, std::string_view newText, std::string_view oldText);

// After delta bytes were inserted (delta > 0) or deleted (delta < 0) at pos: disables the save
// command, moves directoryMarker, adds delta to every directory entry offset at or behind pos
// up to the entry before "saveHeadInfo", rewrites the directory position at offset 0 and sets
// `resized`. Refused (false, a failure recorded) when the save has no block directory or the
// directory runs outside the file.
bool ApplySizeChange(OpenSave& save, FilePos pos, FilePos delta);

// After a resizing write inside the save header: moves the header size field by delta and adds
// delta to its value. Does nothing (true) when the "~$#@" marker was not found.
bool ApplyHeaderChange(OpenSave& save, FilePos delta);

}  // namespace tw
