// End to end on a private X display: the launcher sees gujian2-demo's window, opens Emberlock
// by itself, Emberlock attaches to the live process, says so in its status line, and a lock
// holds the sprint value that the demo keeps draining.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "common/file_io.hpp"
#include "launcher/ui/launcher_window.hpp"
#include "memory_editor/core/attach/attach.hpp"
#include "memory_editor/ui/memory_editor_window.hpp"
#include "platform/system_memory.hpp"
#include "platform/system_platform.hpp"
#include "tests/support/running_demo.hpp"
#include "tests/support/scripted_prompt.hpp"
#include "ui/qt_text.hpp"

namespace tw {

class EmberlockAutoRunEndToEnd : public QObject {
    Q_OBJECT
  private slots:
    void theLauncherOpensEmberlockWhichAttachesAndHoldsALock() {
        test::RunningDemo demo(GUJIAN2_DEMO_PATH, {});
        QVERIFY(demo.Ready());
        QTemporaryDir folder;
        const std::filesystem::path settingsFolder(folder.path().toStdU16String());
        // The launcher's settings: auto-run on.
        QVERIFY(WriteFileAtomically(settingsFolder / u8"古剑奇谭.ini", "1\r\n1\r\n1\r\n1\r\n"));
        std::unique_ptr<ProcessWindowProvider> system = MakeSystemProcessWindowProvider();
        std::unique_ptr<ProcessMemory> memory = MakeSystemProcessMemory();
        SilentSoundOutput sound;
        ScriptedPrompt prompt;
        EditorServices services{*system, sound, prompt, settingsFolder, *memory};

        LauncherWindow launcher(services);
        launcher.show();
        QTRY_VERIFY_WITH_TIMEOUT(launcher.memoryEditor() != nullptr, 15000);
        MemoryEditorWindow& editor = *launcher.memoryEditor();
        QTRY_VERIFY_WITH_TIMEOUT(editor.core().session.IsAttached(), 15000);
        QCOMPARE(editor.core().session.Process(), static_cast<ProcessId>(demo.Pid()));
        auto* status = editor.findChild<QLabel*>(QString::fromUtf8("古剑贰透明标签1"));
        QCOMPARE(status->text(), GbkToQString(AttachedStatusText()));

        // The lock at its shortest period holds 60 while the demo drains 8 a second.
        editor.findChild<QSpinBox*>(QString::fromUtf8("古剑贰锁定周期编辑框1"))->setValue(100);
        editor.findChild<QCheckBox*>(QString::fromUtf8("古剑贰冲刺选择框1"))->click();
        QTest::qWait(3000);
        auto* read = editor.findChild<QPushButton*>(QString::fromUtf8("古剑贰属性超级按钮2"));
        auto* sprint = editor.findChild<QLineEdit*>(QString::fromUtf8("古剑贰冲刺编辑框1"));
        for (int sample = 0; sample < 5; ++sample) {
            read->click();
            QVERIFY2(sprint->text().toInt() >= 52, qPrintable(sprint->text()));
            QTest::qWait(400);
        }
        editor.close();
    }
};

}  // namespace tw

QTEST_MAIN(tw::EmberlockAutoRunEndToEnd)
#include "emberlock_autorun_e2e.moc"
