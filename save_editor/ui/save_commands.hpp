#pragma once
// The window's commands on the open save: choose and read ("读取存档数据"), refresh
// ("刷新存档数据"), write ("保存存档数据") and open the save folder ("打开存档目录"). They own
// the questions, the prompt sounds and the open-file dialog, and read and write through the
// core operations of the save (save_operations.hpp). Plain C++: the window passes its dialog,
// message boxes and sound output in, and tests pass scripted ones.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/prompt.hpp"
#include "common/result.hpp"
#include "common/text/display_text.hpp"
#include "platform/process_window_provider.hpp"
#include "platform/save_files.hpp"
#include "platform/sound_output.hpp"
#include "save_editor/core/backup.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/read_settings.hpp"

namespace tw {

// The open-file dialog, implemented by the window and scripted by tests.
class SaveFileChooser {
  public:
    virtual ~SaveFileChooser() = default;
    // Shows the dialog with the title, the filter (GBK, "caption|pattern") and the initial
    // folder; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> ChooseFile(
        const ScreenText& title, const ScreenText& filter, const std::filesystem::path& folder) = 0;
};

struct CommandOutcome {
    // The command ran to its end: prompt sound 1 was played (when sounds are on).
    bool promptSound = false;
    // The achievement file was read: the window shows its achievements page.
    bool showAchievements = false;
    // A save wrote the file.
    bool written = false;
};

// What the commands need from the window.
struct SaveEditorServices {
    Prompt& prompt;
    SaveFileChooser& chooser;
    SaveFolderShell& shell;
    ProcessWindowProvider& windows;
    SoundOutput& sound;
    // The script of the questions and of every read.
    DisplayScript script = DisplayScript::Simplified;
    // "播放提示音".
    bool promptSounds = true;
    // The current local time, for the backup's name.
    std::function<std::tm()> localTime = CurrentLocalTime;
    // Runs at the start of every read, after any question and dialog: the window rebuilds its
    // sections there when the display script changed since the last read.
    std::function<void()> beforeRead = nullptr;
    // Runs when a command ends, before its prompt sound: the window shows what it left.
    std::function<void(const CommandOutcome&)> afterCommand = nullptr;
};

// "读取存档数据": asks about unsaved changes, shows the open-file dialog, makes the dated
// backup copy and reads the chosen file. Cancelling the dialog changes nothing.
CommandOutcome ChooseAndLoad(OpenSave& save, const ReadSettings& settings,
                             SaveEditorServices& services);

// The read command: clears every section, reads the file once, checks its tag (asking
// about another tag), and reads the sections whose setting is on in the services' script,
// with a notice of any sign of damage. For "userdata.SAV" it refuses while game 1 runs and
// otherwise runs the achievement reader.
CommandOutcome Load(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services);

// "刷新存档数据": the unsaved-changes question, then Load.
CommandOutcome Refresh(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services);

// "保存存档数据": the core write of the open save, its failure reported; after a write that
// changed the file's length the file is read again when the setting asks for it.
CommandOutcome Save(OpenSave& save, const ReadSettings& settings, SaveEditorServices& services);

// "打开存档目录": an empty folder is first set to the default save folder. Fails with the file
// manager's error.
Result<void> OpenSaveFolder(OpenSave& save, SaveFolderShell& shell);

}  // namespace tw
