// Pictures of the save editor's main pages with synthetic saves loaded, for the docs.
// Usage: save_editor_shots OUTPUT_FOLDER. tools/screenshot_save_editor.sh runs it on a private
// Xvfb display.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>

#include "common/file_io.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "save_editor/ui/save_editor_window.hpp"
#include "tests/save_editor_ui/synthetic_save.hpp"

namespace {

namespace fs = std::filesystem;

// Answers every question with its default and the open-file dialog with one file.
class QuietPrompt final : public tw::Prompt {
  public:
    // Gives No whatever buttons are offered, so no question can hold up a run without a person.
    tw::PromptAnswer Ask(const tw::ScreenText&, const tw::ScreenText&, tw::PromptButtons) override {
        return tw::PromptAnswer::No;
    }
};

class OneFile final : public tw::SaveFileChooser {
  public:
    std::optional<fs::path> ChooseFile(const tw::ScreenText&, const tw::ScreenText&,
                                       const fs::path&) override {
        // An empty path would still count as a choice, so load() sets the file before each click.
        return file;
    }
    fs::path file;
};

class NoFileManager final : public tw::SaveFolderShell {
  public:
    fs::path DefaultSaveFolder() override { return {}; }
    std::string OpenFolder(const fs::path&) override { return {}; }
};

// The page is the tab's index and the name becomes the picture's file name without ".png".
struct Shot {
    int page;
    const char* name;
};

}  // namespace

// Ends with 0 when all pictures were written, 1 when the window, the first save or a picture
// failed, and 2 for wrong arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_editor_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    // The synthetic saves and whatever the window writes go here; the folder is removed when
    // main() ends.
    QTemporaryDir folder;
    const fs::path root(folder.path().toStdU16String());

    tw::ScriptedProcessWindowProvider system;
    tw::SilentSoundOutput sound;
    QuietPrompt prompt;
    OneFile chooser;
    NoFileManager shell;
    tw::ImageProcessMemory memory(tw::MemoryImage{});
    tw::EditorServices services{system, sound, prompt, root, memory};
    QWidget launcher;
    auto* window = new tw::SaveEditorWindow(services, &launcher, &chooser, &shell);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    // Controls are found by object name, so these texts must match the names set in the window
    // exactly.
    auto* tabs = window->findChild<QTabWidget*>(QString::fromUtf8("古剑壹高级选择夹2"));
    auto* read = window->findChild<QPushButton*>(QString::fromUtf8("古剑壹搜索超级按钮2"));

    // Writes the bytes, clicks the read button and asks at once whether a save is loaded; the
    // click returns after the read has run. An error text that is not empty means that the file
    // could not be written.
    const auto load = [&](const std::string& bytes, const char* name) {
        chooser.file = root / name;
        if (!tw::WriteFileAtomically(chooser.file, bytes).error().empty()) {
            return false;
        }
        read->click();
        return window->openSave().loaded;
    };
    bool written = true;
    const auto take = [&](std::initializer_list<Shot> shots) {
        for (const Shot& shot : shots) {
            tabs->setCurrentIndex(shot.page);
            // Runs the event loop for a moment so that the newly shown page is laid out before it
            // is grabbed.
            QTest::qWait(150);
            // save() stands on the left of the &&, so later pictures are still attempted after a
            // failure, while the failure itself is kept.
            written = window->grab().save(output + "/" + shot.name + ".png") && written;
        }
    };

    if (!load(tw::test::SyntheticSaveWithWeapons(), "save01.sav")) {
        std::fprintf(stderr, "the synthetic save did not load\n");
        return 1;
    }
    take({{0, "settings"},
          {1, "progress"},
          {2, "items"},
          {3, "attributes"},
          {4, "spells"},
          {5, "stars"},
          {6, "equipment"}});
    load(tw::test::SyntheticCollectionsSave(), "save02.sav");
    take({{7, "letters"}, {8, "collections"}});
    load(tw::test::SyntheticAchievementFile(), "userdata.SAV");
    take({{9, "achievements"}});
    // The switch to the traditional script comes before the load, because texts taken from a save
    // keep the script they were read in.
    window->findChild<QRadioButton*>(QString::fromUtf8("古剑壹内码单选框2"))->click();
    load(tw::test::SyntheticSaveWithWeapons(), "save01.sav");
    take({{1, "progress-traditional"}});
    if (!written) {
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
