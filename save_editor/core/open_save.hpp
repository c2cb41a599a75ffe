#pragma once
// The record of the save open in the save editor, and its state rules.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "save_editor/core/read_settings.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"
#include "save_editor/core/section_offsets.hpp"

namespace tw {

// Name of the game's achievement file (exact, case-sensitive).
inline constexpr std::string_view kAchievementFileName = "userdata.SAV";
// Longest file name kept, in characters.
inline constexpr std::size_t kMaxFileNameCharacters = 1000;

struct OpenSave {
    std::filesystem::path path;
    // The folder of `path`; shown in the window and kept in the settings file.
    std::filesystem::path folder;
    // The file name (UTF-8), at most 1000 characters.
    std::string fileName;
    bool isAchievementFile = false;
    // The file's bytes, held only during one read or one write.
    SaveBytes file;
    SectionOffsets offsets;
    // Something was edited since the last read or write.
    bool unsaved = false;
    // A write since the last read inserted or deleted bytes.
    bool resized = false;
    // A read of a save has completed.
    bool loaded = false;
    // The save command is allowed.
    bool canSave = false;
    // The refresh command is allowed.
    bool canRefresh = false;
    // sections[k - 1] belongs to section setting k; empty where no section is installed.
    std::array<std::unique_ptr<SaveSection>, kSectionSettingCount> sections;
    // The reader and writer of userdata.SAV.
    std::unique_ptr<SaveSection> achievementFile;

    SaveSection* Section(SectionSetting setting) const {
        return sections[static_cast<int>(setting) - 1].get();
    }
};

// Sets path, folder and fileName from the chosen file.
void SetChosenPath(OpenSave& save, const std::filesystem::path& path);

// Every edit of the save calls this.
void MarkEdited(OpenSave& save);

// A section setting was changed, or the read-all command used: offsets recorded by a read
// with other settings no longer match what a write would do, so the save command waits for
// the next read.
void SectionSettingsChanged(OpenSave& save, bool byReadAll);

}  // namespace tw
