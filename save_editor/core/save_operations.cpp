/*
 * Runs the sections of an open save through a read or a write and puts the result on disk. A read
 * clears the sections, hands over the script, locates the markers and then lets each enabled
 * section fill itself. A write starts from the file's current bytes, lets the sections patch them
 * at the positions their read recorded, and replaces the file only if something changed. Bytes
 * pass through save.file, which is emptied again after a write.
 */
#include "save_editor/core/save_operations.hpp"

#include <filesystem>
#include <system_error>

#include "common/file_io.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/save_file.hpp"

namespace tw {

namespace {

// Resizing writers in the order they run: the ones further towards the end of the file first.
constexpr SectionSetting kResizingOrder[] = {SectionSetting::Pets, SectionSetting::Party,
                                             SectionSetting::Progress};

// Every section names what it reads in the script of the read.
void UseScript(OpenSave& save, DisplayScript script) {
    for (const std::unique_ptr<SaveSection>& section : save.sections) {
        if (section) {
            section->UseScript(script);
        }
    }
    if (save.achievementFile) {
        save.achievementFile->UseScript(script);
    }
}

}  // namespace

std::string_view FileTag(std::string_view bytes) {
    // The size test comes first because substr throws when its start lies beyond the end. Six
    // bytes of input give a tag of at most two.
    const std::string_view tag = bytes.size() > 4 ? bytes.substr(4, 4) : std::string_view();
    return tag.substr(0, WindowCutLength(tag));
}

void ClearSections(OpenSave& save) {
    for (const std::unique_ptr<SaveSection>& section : save.sections) {
        if (section) {
            section->Clear();
        }
    }
    if (save.achievementFile) {
        save.achievementFile->Clear();
    }
    // The path, the file bytes and the loaded and unsaved marks are left as they are.
    save.offsets = {};
    save.resized = false;
    save.isAchievementFile = false;
}

std::vector<ReadWarning> ReadSaveSections(OpenSave& save, const ReadSettings& settings,
                                          std::string bytes, DisplayScript script) {
    ClearSections(save);
    UseScript(save, script);
    save.file = SaveBytes(std::move(bytes));
    save.offsets = LocateSections(save.file);
    // Setting values count from 1. A section whose setting is off stays empty from the clearing
    // above.
    for (int k = 1; k <= kSectionSettingCount; ++k) {
        SaveSection* section = save.Section(static_cast<SectionSetting>(k));
        if (section && settings.On(static_cast<SectionSetting>(k))) {
            section->Read(save);
        }
    }
    save.loaded = true;
    return SaveReadWarnings(save.file.Bytes(), save.offsets);
}

void ReadAchievementSections(OpenSave& save, std::string bytes, DisplayScript script) {
    ClearSections(save);
    UseScript(save, script);
    save.file = SaveBytes(std::move(bytes));
    save.isAchievementFile = true;
    if (save.achievementFile) {
        save.achievementFile->Read(save);
    }
}

Result<std::string> WriteSections(OpenSave& save, const ReadSettings& settings,
                                  std::string original) {
    save.file = SaveBytes(std::move(original));
    if (save.isAchievementFile) {
        if (save.achievementFile) {
            save.achievementFile->WriteInPlace(save);
            save.achievementFile->WriteResizing(save);
        }
    } else {
        // All in-place writes come before any resizing one, since recorded positions fit the file
        // only while its length is unchanged.
        for (int k = 1; k <= kSectionSettingCount; ++k) {
            SaveSection* section = save.Section(static_cast<SectionSetting>(k));
            if (section && settings.On(static_cast<SectionSetting>(k))) {
                section->WriteInPlace(save);
            }
        }
        // Inserting or deleting bytes moves what lies behind them, so working from the end keeps
        // the earlier positions valid. After a failure no further section is resized.
        for (const SectionSetting setting : kResizingOrder) {
            SaveSection* section = save.Section(setting);
            if (section && settings.On(setting) && !save.file.Failed()) {
                section->WriteResizing(save);
            }
        }
    }
    // Moving the bytes out leaves save.file empty on success and failure alike.
    SaveBytes file = std::move(save.file);
    save.file = SaveBytes();
    if (file.Failed()) {
        return Failure{file.Failure()};
    }
    return std::string(file.Bytes());
}

Result<bool> WriteSave(OpenSave& save, const ReadSettings& settings) {
    // Only a file that is certainly missing is created.
    std::error_code error;
    const bool existed = std::filesystem::exists(save.path, error);
    Result<std::string> current = ReadSaveFile(save.path);
    // A file that exists but cannot be read ends here; a missing one goes on with empty original
    // bytes.
    if (error || (existed && !current)) {
        return Failure{current ? "cannot read " + PathText(save.path) : current.error()};
    }
    const std::string original = current.value_or(std::string());
    // Both failure returns below set the mark again; an unchanged file leaves it cleared.
    save.unsaved = false;

    const Result<std::string> written = WriteSections(save, settings, original);
    if (!written) {
        save.unsaved = true;
        return Failure{written.error()};
    }
    // A missing file is written even if the result equals the empty original.
    if (*written == original && existed) {
        return false;
    }
    if (const Result<void> replaced = WriteFileAtomically(save.path, *written); !replaced) {
        save.unsaved = true;
        return Failure{replaced.error()};
    }
    return true;
}

}  // namespace tw
