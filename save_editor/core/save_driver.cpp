#include "save_editor/core/save_driver.hpp"

#include <system_error>

#include "common/file_io.hpp"
#include "common/lookup/game_lookup.hpp"
#include "common/text/codecs.hpp"
#include "save_editor/core/locate_sections.hpp"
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

// Resizing writers in the order they run: the ones further towards the end of the file first.
constexpr SectionSetting kResizingOrder[] = {SectionSetting::Pets, SectionSetting::Party,
                                             SectionSetting::Progress};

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

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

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
    save.isAchievementFile = false;
    save.canSave = true;
    save.canRefresh = true;
    SetChosenPath(save, *chosen);
    if (const std::string error = MakeBackup(save.path, services.localTime()); !error.empty()) {
        Report(services, kBackupFailed, error);
    }
    return Load(save, settings, services);
}

CommandOutcome Load(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    if (services.beforeRead) {
        services.beforeRead();
    }
    CommandOutcome outcome;
    outcome.promptSound = true;
    ClearForRead(save);
    // A file that cannot be read reads as empty: the tag check then warns.
    save.file = SaveBytes(ReadSaveFile(save.path).value_or(std::string()));
    save.unsaved = false;

    const std::string_view tag = save.file.ReadText(4, 4);
    if (save.fileName == kAchievementFileName) {
        if (FindGameWindow(services.windows, kGame1Window) > 0) {
            Ask(services, kGameRunning, PromptButtons::Ok);
            save.canSave = false;
            save.canRefresh = false;
        } else if (tag == kAchievementTag || Ask(services, kNotAchievementFile,
                                                 PromptButtons::OkCancel) == PromptAnswer::Ok) {
            save.isAchievementFile = true;
            if (save.achievementFile) {
                save.achievementFile->Read(save);
            }
            outcome.showAchievements = true;
        }
    } else if (tag != kSaveTag &&
               Ask(services, kNotSave, PromptButtons::OkCancel) != PromptAnswer::Ok) {
        save.canSave = false;
        save.canRefresh = false;
    } else {
        save.canSave = true;
        save.offsets = LocateSections(save.file);
        for (int k = 1; k <= kSectionSettingCount; ++k) {
            SaveSection* section = save.Section(static_cast<SectionSetting>(k));
            if (section && settings.On(static_cast<SectionSetting>(k))) {
                section->Read(save);
            }
        }
        save.loaded = true;
    }
    save.file = SaveBytes();
    return outcome;
}

CommandOutcome Refresh(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services) {
    AskAboutUnsavedChanges(save, settings, services);
    return Load(save, settings, services);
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
    const bool existed = std::filesystem::exists(save.path, error);
    std::optional<std::string> current = ReadSaveFile(save.path);
    if (error || (existed && !current)) {
        Report(services, kSaveNotWritten, "cannot read " + PathText(save.path));
        return outcome;
    }
    const std::string original = current.value_or(std::string());
    save.file = SaveBytes(original);
    save.unsaved = false;

    if (save.isAchievementFile) {
        if (save.achievementFile) {
            save.achievementFile->WriteInPlace(save);
            save.achievementFile->WriteResizing(save);
        }
    } else {
        for (int k = 1; k <= kSectionSettingCount; ++k) {
            SaveSection* section = save.Section(static_cast<SectionSetting>(k));
            if (section && settings.On(static_cast<SectionSetting>(k))) {
                section->WriteInPlace(save);
            }
        }
        for (const SectionSetting setting : kResizingOrder) {
            SaveSection* section = save.Section(setting);
            if (section && settings.On(setting) && !save.file.Failed()) {
                section->WriteResizing(save);
            }
        }
    }

    std::string failure = save.file.Failure();
    if (failure.empty() && (save.file.Bytes() != original || !existed)) {
        failure = WriteFileAtomically(save.path, save.file.Bytes());
        outcome.written = failure.empty();
    }
    save.file = SaveBytes();
    if (!failure.empty()) {
        save.unsaved = true;
        Report(services, kSaveNotWritten, failure);
        return outcome;
    }
    if (save.resized && settings.refreshAfterResize) {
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
        save.folder = shell.DefaultSaveFolder();
    }
    return shell.OpenFolder(save.folder);
}

}  // namespace tw
