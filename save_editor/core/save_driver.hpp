#pragma once
// The commands on the open save: choose and read ("读取存档数据"), refresh ("刷新存档数据"),
// write ("保存存档数据") and open the save folder ("打开存档目录").

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/prompt.hpp"
#include "common/result.hpp"
#include "common/text/display_text.hpp"
#include "platform/process_window_provider.hpp"
#include "platform/save_files.hpp"
#include "save_editor/core/backup.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/read_settings.hpp"

namespace tw {

// The open-file dialog, implemented by the UI and scripted by tests.
class SaveFileChooser {
  public:
    virtual ~SaveFileChooser() = default;
    // Shows the dialog with the title, the filter (GBK, "caption|pattern") and the initial
    // folder; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> ChooseFile(
        const ScreenText& title, const ScreenText& filter, const std::filesystem::path& folder) = 0;
};

// What the commands need from their surroundings.
struct SaveEditorServices {
    Prompt& prompt;
    SaveFileChooser& chooser;
    SaveFolderShell& shell;
    ProcessWindowProvider& windows;
    DisplayScript script = DisplayScript::Simplified;
    // The current local time, for the backup's name.
    std::function<std::tm()> localTime = CurrentLocalTime;
    // Runs at the start of every read, after any question and dialog: the window rebuilds its
    // sections there when the display script changed since the last read.
    std::function<void()> beforeRead = nullptr;
};

struct CommandOutcome {
    // The command ran to its end: the caller plays prompt sound 1.
    bool promptSound = false;
    // The achievement file was read: the window shows its achievements page.
    bool showAchievements = false;
    // A save wrote the file.
    bool written = false;
};

// When the save holds unsaved edits: asks whether to write them, and writes them on "yes".
void AskAboutUnsavedChanges(OpenSave& save, const ReadSettings& settings,
                            SaveEditorServices& services);

// "读取存档数据": asks about unsaved changes, shows the open-file dialog, makes the dated
// backup copy and reads the chosen file. Cancelling the dialog changes nothing.
CommandOutcome ChooseAndLoad(OpenSave& save, const ReadSettings& settings,
                             SaveEditorServices& services);

// The read driver: clears every section, reads the file once, checks its tag, runs the marker
// scan and the readers of the sections whose setting is on. For "userdata.SAV" it refuses
// while game 1 runs and otherwise runs the achievement reader.
CommandOutcome Load(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services);

// "刷新存档数据": the unsaved-changes question, then Load.
CommandOutcome Refresh(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services);

// The core operations of the commands below, without questions, dialogs or sounds; the
// command-line tool and the benchmarks use them directly.

// The read of a save's bytes: clears every section, runs the marker scan and the readers of
// the sections whose setting is on, and sets `loaded`. The bytes stay in `save.file` until the
// caller clears it (the read driver keeps them for its warnings, then clears them).
void ReadSaveSections(OpenSave& save, const ReadSettings& settings, std::string_view bytes);

// The read of the achievement file's bytes by its reader.
void ReadAchievementSections(OpenSave& save, std::string_view bytes);

// The write of the sections: the in-place writes and then the resizing writes (pets, party
// spell lists, header) of the sections whose setting is on, applied to `original` (the file's
// current bytes). Returns the new bytes, or why they cannot be written.
Result<std::string> WriteSections(OpenSave& save, const ReadSettings& settings,
                                  std::string original);

// The write driver: applies the in-place writes and then the resizing writes (pets, party
// spell lists, header) to the file's current bytes and replaces the file atomically. Any
// failure is reported and leaves the file untouched.
CommandOutcome Save(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services);

// "打开存档目录": an empty folder is first set to the default save folder. Returns an error
// text, empty when the file manager was started.
std::string OpenSaveFolder(OpenSave& save, SaveFolderShell& shell);

}  // namespace tw
