#pragma once
// The operations on a save that every front end shares, without questions, dialogs or sounds:
// the read of a file's bytes into the long-lived sections of the open save, the write of the
// edited sections, and the write of the open save to its file. The window's commands (with
// their questions, sounds and file dialog) are built on them in the window's controller; the
// command-line tool and the benchmarks use them directly.

#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "common/text/display_text.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/read_settings.hpp"
#include "save_editor/core/read_warnings.hpp"

namespace tw {

// The tags a save and the achievement file carry at offset 4.
inline constexpr std::string_view kSaveTag = "44RP";
inline constexpr std::string_view kAchievementTag = "41LC";

// The file's tag: the text of up to 4 bytes at offset 4, cut as every text of a save is cut.
std::string_view FileTag(std::string_view bytes);

// Empties every section and the recorded offsets before a read (also of a file that is then
// not read: its sections show nothing of the file before).
void ClearSections(OpenSave& save);

// The read of a save's bytes: clears every section, names everything in `script`, runs the
// marker scan and the readers of the sections whose setting is on, and sets `loaded`. The
// bytes stay in `save.file` until the caller releases them (`save.file = SaveBytes()`).
// Returns the signs of damage the read found (none for a sound save).
std::vector<ReadWarning> ReadSaveSections(OpenSave& save, const ReadSettings& settings,
                                          std::string bytes, DisplayScript script);

// The read of the achievement file's bytes by its reader, naming everything in `script`; the
// bytes stay in `save.file` as above.
void ReadAchievementSections(OpenSave& save, std::string bytes, DisplayScript script);

// The write of the sections: the in-place writes and then the resizing writes (pets, party
// spell lists, header) of the sections whose setting is on, applied to `original` (the file's
// current bytes). Returns the new bytes, or why they cannot be written.
Result<std::string> WriteSections(OpenSave& save, const ReadSettings& settings,
                                  std::string original);

// The write of the open save to its file: the sections written over the file's bytes as they
// are now, and the file replaced atomically when that changes it (or when it is missing).
// Returns whether the file was written, or why nothing was written: a file that cannot be
// checked or read is never replaced, and a failed write leaves the save marked unsaved.
Result<bool> WriteSave(OpenSave& save, const ReadSettings& settings);

}  // namespace tw
