// tallowin: the launcher window and, from it, the save editor and the memory editor.

#include <QApplication>
#include <QStandardPaths>
#include <filesystem>

#include "lookup/game_lookup.hpp"
#include "common/settings_location.hpp"
#include "launcher/ui/launcher_window.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "ui/desktop_sound_output.hpp"
#include "ui/message_box_prompt.hpp"
#include "ui/qt_translations.hpp"

namespace {

std::filesystem::path ProgramFolder(tw::ProcessWindowProvider& system) {
    const std::string image = tw::ProcessImagePath(system, tw::CurrentProcessId());
    if (!image.empty()) {
        return std::filesystem::path(std::u8string(image.begin(), image.end())).parent_path();
    }
    return QCoreApplication::applicationDirPath().toStdU16String();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("tallowin");
    // Qt's own texts (standard buttons, the file dialog) in Chinese; the save editor switches
    // them with its display script.
    tw::UseQtTranslations(tw::DisplayScript::Simplified);

    // Feature tables are created by each feature with its own capacity; start-up only builds
    // the services that every window shares.
    std::unique_ptr<tw::ProcessWindowProvider> system = tw::MakeSystemProcessWindowProvider();
    std::unique_ptr<tw::SoundOutput> sound = tw::MakeDesktopSoundOutput();
    tw::MessageBoxPrompt prompt;
    std::unique_ptr<tw::ProcessMemory> memory = tw::MakeSystemProcessMemory();
    const std::filesystem::path configFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdU16String();
    tw::EditorServices services{*system, *sound, prompt,
                                tw::ChooseSettingsFolder(ProgramFolder(*system), configFolder),
                                *memory};

    tw::LauncherWindow launcher(services);
    // Closing the launcher ends the program, even while an editor is still open.
    QObject::connect(&launcher, &tw::LauncherWindow::closed, &app, &QApplication::quit);
    launcher.show();
    return app.exec();
}
