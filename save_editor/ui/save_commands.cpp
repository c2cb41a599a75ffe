#include "save_editor/ui/save_commands.hpp"

#include <string>
#include <vector>

#include "lookup/game_lookup.hpp"
#include "common/text/codecs.hpp"
#include "sounds/prompt_sound.hpp"
#include "save_editor/core/save_file.hpp"
#include "save_editor/core/save_operations.hpp"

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
// Reports of failures that would otherwise go unnoticed.
constexpr std::string_view kSaveNotWritten = "存档没有写入：";
constexpr std::string_view kReadBeforeSave =
    "存档需要先重新读取（刷新存档数据）才能保存，本次没有写入。";
constexpr std::string_view kBackupFailed = "没有做成存档的备份：";
constexpr std::string_view kDamagedFile = "读取的存档可能有问题，保存前请检查：";

ScreenText Shown(const SaveEditorServices& services, std::string_view utf8) {
    return SaveEditorDisplayText(services.script, Utf8ToGbk(utf8));
}

PromptAnswer Ask(SaveEditorServices& services, std::string_view utf8Message,
                 PromptButtons buttons) {
    return services.prompt.Ask(Shown(services, kNoticeTitle), Shown(services, utf8Message),
                               buttons);
}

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

// The end of a command the user gave: the window shows what it left, then the prompt sound.
CommandOutcome Finish(SaveEditorServices& services, const CommandOutcome& outcome) {
    if (services.afterCommand) {
        services.afterCommand(outcome);
    }
    if (outcome.promptSound) {
        PlayPromptSound(services.sound, services.promptSounds, 1);
    }
    return outcome;
}

// The commands without their end, so that one command can run another as its part.

CommandOutcome ReadFile(OpenSave& save, const ReadSettings& settings,
                        SaveEditorServices& services) {
    if (services.beforeRead) {
        services.beforeRead();
    }
    CommandOutcome outcome;
    outcome.promptSound = true;
    ClearSections(save);
    // A file that cannot be read reads as empty: the tag check then warns.
    std::string bytes = ReadSaveFile(save.path).value_or(std::string());
    save.unsaved = false;

    const std::string tag(FileTag(bytes));
    if (save.fileName == kAchievementFileName) {
        if (FindGameWindow(services.windows, kGame1Window) > 0) {
            Ask(services, kGameRunning, PromptButtons::Ok);
            save.canSave = false;
            save.canRefresh = false;
        } else if (tag == kAchievementTag || Ask(services, kNotAchievementFile,
                                                 PromptButtons::OkCancel) == PromptAnswer::Ok) {
            ReadAchievementSections(save, std::move(bytes), services.script);
            outcome.showAchievements = true;
        }
    } else if (tag != kSaveTag &&
               Ask(services, kNotSave, PromptButtons::OkCancel) != PromptAnswer::Ok) {
        save.canSave = false;
        save.canRefresh = false;
    } else {
        save.canSave = true;
        const std::vector<ReadWarning> warnings =
            ReadSaveSections(save, settings, std::move(bytes), services.script);
        ReportReadWarnings(services, warnings);
    }
    save.file = SaveBytes();
    return outcome;
}

CommandOutcome WriteOpenSave(OpenSave& save, const ReadSettings& settings,
                             SaveEditorServices& services) {
    CommandOutcome outcome;
    // After a change of the file's length the recorded offsets are stale: writing with them
    // would damage the save.
    if (!save.canSave) {
        Ask(services, kReadBeforeSave, PromptButtons::Ok);
        return outcome;
    }
    const Result<bool> written = WriteSave(save, settings);
    if (!written) {
        Report(services, kSaveNotWritten, written.error());
        return outcome;
    }
    outcome.written = *written;
    if (save.resized && settings.refreshAfterResize) {
        const CommandOutcome reread = ReadFile(save, settings, services);
        outcome.promptSound = reread.promptSound;
        outcome.showAchievements = reread.showAchievements;
        return outcome;
    }
    outcome.promptSound = true;
    return outcome;
}

// When the save holds unsaved edits: asks whether to write them, and writes them on "yes".
void AskAboutUnsavedChanges(OpenSave& save, const ReadSettings& settings,
                            SaveEditorServices& services) {
    // Edits made before any file was read have nowhere to go: nothing to ask.
    if (save.unsaved && !save.path.empty() &&
        Ask(services, kUnsavedQuestion, PromptButtons::YesNo) == PromptAnswer::Yes) {
        WriteOpenSave(save, settings, services);
    }
}

}  // namespace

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
        return Finish(services, {});
    }
    save.isAchievementFile = false;
    save.canSave = true;
    save.canRefresh = true;
    SetChosenPath(save, *chosen);
    if (const Result<std::filesystem::path> backup = MakeBackup(save.path, services.localTime());
        !backup) {
        Report(services, kBackupFailed, backup.error());
    }
    return Finish(services, ReadFile(save, settings, services));
}

CommandOutcome Load(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    return Finish(services, ReadFile(save, settings, services));
}

CommandOutcome Refresh(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    AskAboutUnsavedChanges(save, settings, services);
    return Finish(services, ReadFile(save, settings, services));
}

CommandOutcome Save(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    return Finish(services, WriteOpenSave(save, settings, services));
}

Result<void> OpenSaveFolder(OpenSave& save, SaveFolderShell& shell) {
    if (save.folder.empty()) {
        save.folder = shell.DefaultSaveFolder();
    }
    if (std::string error = shell.OpenFolder(save.folder); !error.empty()) {
        return Failure{std::move(error)};
    }
    return {};
}

}  // namespace tw
