// A launcher with auto-run on, on a real X display where game 1's window exists, opens the
// save editor by itself through the system's own window lookup.

#include <QTemporaryDir>
#include <QtTest>

#include "common/file_io.hpp"
#include "launcher/ui/launcher_window.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace tw {

class LauncherAutoRunEndToEnd : public QObject {
    Q_OBJECT

  private slots:
    void autoRunOpensTheSaveEditorForAGame1Window() {
        QTemporaryDir folder;
        const std::filesystem::path settingsFolder(folder.path().toStdU16String());
        QCOMPARE(
            WriteFileAtomically(settingsFolder / u8"古剑奇谭.ini", "1\r\n1\r\n1\r\n1\r\n").error(),
            std::string());
        std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();
        SilentSoundOutput sound;
        ScriptedPrompt prompt;
        std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
        EditorServices services{*system, sound, prompt, settingsFolder, *memory};

        LauncherWindow launcher(services);
        launcher.show();
        // The detection timer ticks once a second; the xterm may still be mapping.
        QTRY_VERIFY_WITH_TIMEOUT(launcher.saveEditor() != nullptr, 15000);
        QVERIFY(launcher.editorAutoOpened());
        QCOMPARE(launcher.saveEditor()->windowTitle(), QString("Ashgrove"));
        QVERIFY(!launcher.memoryEditor());
    }
};

}  // namespace tw

QTEST_MAIN(tw::LauncherAutoRunEndToEnd)
#include "launcher_autorun_e2e.moc"
