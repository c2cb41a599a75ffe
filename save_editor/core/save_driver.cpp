/*
 * Runs the commands that move a save between disk, the sections and back. Load reads the file,
 * picks the achievement or the ordinary reader by file name, and lets the sections fill themselves
 * from save.file at the scanned offsets. Save does not reuse those bytes: it reads the file again,
 * has WriteSections apply the sections to it, and replaces the file only if the result differs or
 * the file was missing. The offsets tie the two together, so canSave guards every write and a
 * write that changed the length can trigger a new Load.
 */
#include "save_editor/core/save_driver.hpp"

#include <system_error>

#include "common/file_io.hpp"
#include "common/lookup/game_lookup.hpp"
#include "common/text/codecs.hpp"
#include "save_editor/core/locate_sections.hpp"
#include "save_editor/core/read_warnings.hpp"
#include "save_editor/core/save_file.hpp"

namespace tw {

namespace {

constexpr std::string_view kNoticeTitle = "注意";
constexpr std::string_view kUnsavedQuestion = "存档已经打开修改过但没有保存，是否保存";
constexpr std::string_view kDialogTitle = "打开古剑奇谭存档文件";
constexpr std::string_view kDialogFilter = "古剑奇谭存档文件(*.sav)|*.sav";
constexpr std::string_view kGameRunning = "古剑奇谭运行中,不能修改userdata.SAV,先退出游戏再修改";
constexpr std::string_view kNotAchievementFile =
    "此存档可能不是古剑奇谭的成就存档,确认要读取此存档进行修改!";
constexpr std::string_view kNotSave = "此存档可能不是古剑奇谭的存档,确认要读取此存档进行修改!";
constexpr std::string_view kSaveTag = "44RP";
constexpr std::string_view kAchievementTag = "41LC";
// Reports of failures that would otherwise go unnoticed.
constexpr std::string_view kSaveNotWritten = "存档没有写入：";
constexpr std::string_view kReadBeforeSave =
    "存档需要先重新读取（刷新存档数据）才能保存，本次没有写入。";
constexpr std::string_view kBackupFailed = "没有做成存档的备份：";
constexpr std::string_view kDamagedFile = "读取的存档可能有问题，保存前请检查：";

// Resizing writers in the order they run: the ones further towards the end of the file first.
constexpr SectionSetting kResizingOrder[] = {SectionSetting::Pets, SectionSetting::Party,
                                             SectionSetting::Progress};

// The literals here are UTF-8, while the display conversion takes GBK, so every text passes
// through both steps.
ScreenText Shown(const SaveEditorServices& services, std::string_view utf8) {
    return SaveEditorDisplayText(services.script, Utf8ToGbk(utf8));
}

PromptAnswer Ask(SaveEditorServices& services, std::string_view utf8Message,
                 PromptButtons buttons) {
    return services.prompt.Ask(Shown(services, kNoticeTitle), Shown(services, utf8Message),
                               buttons);
}

// Both parts are joined before conversion, so the detail has to be UTF-8 as well.
void Report(SaveEditorServices& services, std::string_view what, std::string_view detail) {
    Ask(services, std::string(what) + std::string(detail), PromptButtons::Ok);
}

// After a read: the notice of a file that may be cut short or damaged, before anything is
// edited and written back.
void ReportReadWarnings(SaveEditorServices& services, const std::vector<ReadWarning>& warnings) {
    if (warnings.empty()) {
        return;
    }
    std::string text(kDamagedFile);
    for (const ReadWarning& warning : warnings) {
        text += "\n" + warning.shown;
    }
    Ask(services, text, PromptButtons::Ok);
}

// Leaves save.file alone on purpose: ReadSaveSections and ReadAchievementSections call this while
// their `bytes` may still be a view into it. The path, `unsaved`, `loaded` and the command flags
// also keep their values.
void ClearForRead(OpenSave& save) {
    for (const std::unique_ptr<SaveSection>& section : save.sections) {
        if (section) {
            section->Clear();
        }
    }
    if (save.achievementFile) {
        save.achievementFile->Clear();
    }
    save.offsets = {};
    save.resized = false;
    save.isAchievementFile = false;
}

}  // namespace

// Any answer but yes leaves `unsaved` set, so the question returns with the next command unless a
// Load has cleared it in between.
void AskAboutUnsavedChanges(OpenSave& save, const ReadSettings& settings,
                            SaveEditorServices& services) {
    // Edits made before any file was read have nowhere to go: nothing to ask.
    if (save.unsaved && !save.path.empty() &&
        Ask(services, kUnsavedQuestion, PromptButtons::YesNo) == PromptAnswer::Yes) {
        Save(save, settings, services);
    }
}

CommandOutcome ChooseAndLoad(OpenSave& save, const ReadSettings& settings,
                             SaveEditorServices& services) {
    AskAboutUnsavedChanges(save, settings, services);
    const std::filesystem::path initial =
        save.folder.empty() ? services.shell.DefaultSaveFolder() : save.folder;
    const std::optional<std::filesystem::path> chosen = services.chooser.ChooseFile(
        Shown(services, kDialogTitle), Shown(services, kDialogFilter), initial);
    // Cancelling leaves the open save as it was: still on screen, so still savable and
    // refreshable, and still the kind of file it was (a save or userdata.SAV).
    if (!chosen) {
        return {};
    }
    // Load can withdraw these permissions but never grants canRefresh, so without this reset a
    // file refused earlier would leave refresh disabled for the newly chosen one.
    save.isAchievementFile = false;
    save.canSave = true;
    save.canRefresh = true;
    SetChosenPath(save, *chosen);
    // The copy is made before the file is read or can be written. A failed backup is reported but
    // does not stop the read.
    if (const Result<std::filesystem::path> backup = MakeBackup(save.path, services.localTime());
        !backup) {
        Report(services, kBackupFailed, backup.error());
    }
    return Load(save, settings, services);
}

CommandOutcome Load(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    // Has to run before ClearForRead, because the callback may replace the section objects that
    // are then cleared and filled.
    if (services.beforeRead) {
        services.beforeRead();
    }
    CommandOutcome outcome;
    outcome.promptSound = true;
    ClearForRead(save);
    // A file that cannot be read reads as empty: the tag check then warns.
    save.file = SaveBytes(ReadSaveFile(save.path).value_or(std::string()));
    save.unsaved = false;

    // The tag is the four bytes at offset 4. An unreadable or very short file gives a shorter or
    // empty tag, which matches neither constant and leads to the question.
    const std::string_view tag = save.file.ReadText(4, 4);
    if (save.fileName == kAchievementFileName) {
        if (FindGameWindow(services.windows, kGame1Window) > 0) {
            Ask(services, kGameRunning, PromptButtons::Ok);
            // The sections were already cleared above and nothing is read, so saving now would
            // have no data behind it.
            save.canSave = false;
            save.canRefresh = false;
        } else if (tag == kAchievementTag || Ask(services, kNotAchievementFile,
                                                 PromptButtons::OkCancel) == PromptAnswer::Ok) {
            ReadAchievementSections(save, save.file.Bytes());
            outcome.showAchievements = true;
        }
    } else if (tag != kSaveTag &&
               Ask(services, kNotSave, PromptButtons::OkCancel) != PromptAnswer::Ok) {
        // Declining leaves the sections empty, so both commands stay off until another file is
        // chosen.
        save.canSave = false;
        save.canRefresh = false;
    } else {
        // The offsets are about to be recorded under the current settings, which lifts the block
        // set by SectionSettingsChanged.
        save.canSave = true;
        ReadSaveSections(save, settings, save.file.Bytes());
        ReportReadWarnings(services, SaveReadWarnings(save.file, save.offsets));
    }
    // The bytes are needed only while the readers and the damage check run. A later write starts
    // from the file on disk.
    save.file = SaveBytes();
    return outcome;
}

CommandOutcome Refresh(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    AskAboutUnsavedChanges(save, settings, services);
    return Load(save, settings, services);
}

void ReadSaveSections(OpenSave& save, const ReadSettings& settings, std::string_view bytes) {
    ClearForRead(save);
    // The string is copied in full before the assignment replaces save.file, so `bytes` may refer
    // to save.file's own contents, as it does when Load calls this.
    save.file = SaveBytes(std::string(bytes));
    save.offsets = LocateSections(save.file);
    // Runs in setting order, Progress first. A section whose setting is off stays cleared, and
    // WriteSections skips it by the same test.
    for (int k = 1; k <= kSectionSettingCount; ++k) {
        SaveSection* section = save.Section(static_cast<SectionSetting>(k));
        if (section && settings.On(static_cast<SectionSetting>(k))) {
            section->Read(save);
        }
    }
    save.loaded = true;
}

// Section settings play no part here, and `loaded` is not set.
void ReadAchievementSections(OpenSave& save, std::string_view bytes) {
    ClearForRead(save);
    save.file = SaveBytes(std::string(bytes));
    save.isAchievementFile = true;
    if (save.achievementFile) {
        save.achievementFile->Read(save);
    }
}

Result<std::string> WriteSections(OpenSave& save, const ReadSettings& settings,
                                  std::string original) {
    save.file = SaveBytes(std::move(original));
    // The flag left by the last read decides which writers run, not the file's name or tag.
    if (save.isAchievementFile) {
        if (save.achievementFile) {
            save.achievementFile->WriteInPlace(save);
            save.achievementFile->WriteResizing(save);
        }
    } else {
        // In-place writes come first, while the file still has the length for which the offsets
        // were recorded.
        for (int k = 1; k <= kSectionSettingCount; ++k) {
            SaveSection* section = save.Section(static_cast<SectionSetting>(k));
            if (section && settings.On(static_cast<SectionSetting>(k))) {
                section->WriteInPlace(save);
            }
        }
        // Working from the end of the file towards its start keeps offsets usable: bytes inserted
        // or removed for Pets move only what lies behind them, so the positions Party and Progress
        // still need stay correct. After a failure the remaining resizing writers are skipped.
        for (const SectionSetting setting : kResizingOrder) {
            SaveSection* section = save.Section(setting);
            if (section && settings.On(setting) && !save.file.Failed()) {
                section->WriteResizing(save);
            }
        }
    }
    // Taking the bytes out empties save.file on success and on failure alike.
    SaveBytes file = std::move(save.file);
    save.file = SaveBytes();
    if (file.Failed()) {
        return Failure{file.Failure()};
    }
    return std::string(file.Bytes());
}

CommandOutcome Save(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    CommandOutcome outcome;
    // After a change of the file's length the recorded offsets are stale: writing with them
    // would damage the save.
    if (!save.canSave) {
        Ask(services, kReadBeforeSave, PromptButtons::Ok);
        return outcome;
    }
    // A file that cannot be checked or read is never replaced: only a file that is certainly
    // missing is created.
    std::error_code error;
    // The error_code overload does not throw. For a missing file it returns false with no error
    // set, which tells "missing" apart from "cannot be checked".
    const bool existed = std::filesystem::exists(save.path, error);
    Result<std::string> current = ReadSaveFile(save.path);
    if (error || (existed && !current)) {
        Report(services, kSaveNotWritten,
               current ? "cannot read " + PathText(save.path) : current.error());
        return outcome;
    }
    // Empty only when the file is missing, as the other read failures have returned above.
    const std::string original = current.value_or(std::string());
    save.unsaved = false;

    Result<std::string> written = WriteSections(save, settings, original);
    std::string failure = written.error();
    // Identical bytes are not written again, so `written` stays false even though the command
    // succeeds. A missing file is created whatever the bytes are.
    if (written && (*written != original || !existed)) {
        failure = WriteFileAtomically(save.path, *written).error();
        outcome.written = failure.empty();
    }
    if (!failure.empty()) {
        // The edits are still only in memory, so the mark cleared above is restored and the
        // unsaved-changes question will come up again.
        save.unsaved = true;
        Report(services, kSaveNotWritten, failure);
        return outcome;
    }
    if (save.resized && settings.refreshAfterResize) {
        // Load records fresh offsets for the new length. Its flags are copied one by one because
        // its own `written` is false and would hide the write that just happened.
        const CommandOutcome reread = Load(save, settings, services);
        outcome.promptSound = reread.promptSound;
        outcome.showAchievements = reread.showAchievements;
        return outcome;
    }
    outcome.promptSound = true;
    return outcome;
}

std::string OpenSaveFolder(OpenSave& save, SaveFolderShell& shell) {
    if (save.folder.empty()) {
        // The default is stored, so the next open-file dialog starts in this folder too.
        save.folder = shell.DefaultSaveFolder();
    }
    return shell.OpenFolder(save.folder);
}

}  // namespace tw
