/*
 * Drives the real launcher window against a scripted window system, an empty memory image and a
 * temporary settings folder. The settings file decides which boxes start ticked and whether the
 * detection timer runs, and box clicks and closing write it back. A detection tick or a button
 * opens an editor beside the launcher. The tests call runDetectionTick themselves, so nothing here
 * waits for the one-second timer.
 */
#include "launcher/ui/launcher_window.hpp"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/file_io.hpp"
#include "platform/image/image_process_memory.hpp"
#include "platform/scripted/scripted_process_window_provider.hpp"
#include "tests/support/scripted_prompt.hpp"

namespace tw {

class LauncherWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedProcessWindowProvider> m_system;
    SilentSoundOutput m_sound;
    ScriptedPrompt m_prompt;
    ImageProcessMemory m_memory{MemoryImage{}};
    // Declared after the objects it is built from, so it is destroyed before them. It refers to
    // the provider in m_system without copying it, which is why windows added after init() are
    // visible to the launcher.
    std::unique_ptr<EditorServices> m_services;

    std::filesystem::path settingsPath() const {
        return std::filesystem::path(m_folder->path().toStdU16String()) / u8"古剑奇谭.ini";
    }
    // On failure QCOMPARE leaves only this helper: the test is marked as failed, but its remaining
    // lines still run.
    void writeSettings(const std::string& bytes) {
        QCOMPARE(WriteFileAtomically(settingsPath(), bytes).error(), std::string());
    }
    // The fallback text makes an absent file show up as an ordinary mismatch in QCOMPARE.
    std::string settingsBytes() const { return ReadWholeFile(settingsPath()).value_or("<none>"); }
    // Settings must be written before this call, because the tests expect the boxes and the timer
    // to reflect the file as soon as it returns. The caller owns the window.
    std::unique_ptr<LauncherWindow> makeLauncher() {
        auto launcher = std::make_unique<LauncherWindow>(*m_services);
        launcher->show();
        return launcher;
    }
    // Finds a widget by type and UTF-8 object name. The result is null when either differs, so
    // renaming a control in the launcher breaks the callers that use the pointer unchecked.
    template <typename T>
    static T* child(QWidget& launcher, const char* name) {
        return launcher.findChild<T*>(QString::fromUtf8(name));
    }
    // The shared id 100 ties the window to its process.
    void addGame1() {
        m_system->AddProcess({1, 100, "GuJian.exe"});
        m_system->AddWindow({0x100, 100, 1, "AurogonWindowClass", "GuJian"});
    }
    void addGame2() {
        m_system->AddProcess({1, 200, "GuJian2.exe"});
        m_system->AddWindow({0x200, 200, 1, "VVideoClass", "GuJian2_RPG"});
    }

  private slots:
    // Qt Test runs this before each test slot, so no settings file or window carries over. The
    // provider is replaced before the services because they are built from it. Sound, prompt and
    // memory stay the same objects throughout.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        m_system = std::make_unique<ScriptedProcessWindowProvider>();
        m_services = std::make_unique<EditorServices>(
            EditorServices{*m_system, m_sound, m_prompt,
                           std::filesystem::path(m_folder->path().toStdU16String()), m_memory});
    }

    // No settings file exists here, so this pins the built-in state: three boxes ticked, auto-run
    // clear and the timer stopped. Positions are exact pixels, so moving a control means changing
    // the numbers here too.
    void controlsHaveTheirNamesCaptionsAndDesignStates() {
        auto launcher = makeLauncher();
        QCOMPARE(launcher->windowTitle(), QString("Tallowin"));
        QCOMPARE(launcher->size(), QSize(438, 568));
        auto* tabs = child<QTabWidget>(*launcher, "古剑选项卡1");
        QVERIFY(tabs);
        QCOMPARE(tabs->geometry(), QRect(0, 0, 438, 568));
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("人物属性"));
        QCOMPARE(tabs->tabText(1), QString::fromUtf8("使用说明"));

        struct Button {
            const char* name;
            const char* caption;
            QRect geometry;
        };
        for (const Button& b : {Button{"古剑超级按钮1", "Ashgrove", {67, 72, 304, 33}},
                                Button{"古剑超级按钮2", "Emberlock", {67, 132, 304, 33}}}) {
            auto* button = child<QPushButton>(*launcher, b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString(b.caption));
            QCOMPARE(button->geometry(), b.geometry);
        }
        struct Box {
            const char* name;
            const char* caption;
            QRect geometry;
            bool ticked;
        };
        for (const Box& b :
             {Box{"古剑全局设置选择框1", "播放提示音乐", {155, 192, 128, 20}, true},
              Box{"古剑全局设置选择框2", "监视游戏热键", {155, 239, 128, 20}, true},
              Box{"古剑全局设置选择框3", "弹出提示窗口", {155, 286, 128, 20}, true},
              Box{"古剑全局设置选择框4", "自动运行对应修改器", {131, 333, 176, 20}, false}}) {
            auto* box = child<QCheckBox>(*launcher, b.name);
            QVERIFY2(box, b.name);
            QCOMPARE(box->text(), QString::fromUtf8(b.caption));
            QCOMPARE(box->geometry(), b.geometry);
            QCOMPARE(box->isChecked(), b.ticked);
        }
        auto* picture = child<QLabel>(*launcher, "古剑图片框1");
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), QRect(189, 381, 60, 60));
        QCOMPARE(picture->pixmap().size(), QSize(59, 59));
        auto* notes = child<QPlainTextEdit>(*launcher, "古剑编辑框46");
        QVERIFY(notes);
        QVERIFY(notes->isReadOnly());
        QVERIFY(notes->toPlainText().contains("1.71"));
        QVERIFY(notes->toPlainText().contains("1.5.0.0"));
        QVERIFY(notes->toPlainText().contains(QString::fromUtf8("简体中文版")));
        auto* timer = launcher->findChild<QTimer*>(QString::fromUtf8("古剑时钟1"));
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
    }

    void startsAtThePlacementTop() {
        auto launcher = makeLauncher();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Computed from the real primary screen, so the test does not depend on one resolution.
        const LauncherPlacement expected =
            ComputeLauncherPlacement(screen.width(), screen.height());
        QCOMPARE(launcher->placement().placementLeft, expected.placementLeft);
        QCOMPARE(launcher->frameGeometry().top(), expected.launcherTop);
    }

    void readsFlagsAndStartsDetectionFromTheSettingsFile() {
        writeSettings("1\r\n0\r\n1\r\n1\r\n");
        auto launcher = makeLauncher();
        QVERIFY(child<QCheckBox>(*launcher, "古剑全局设置选择框1")->isChecked());
        QVERIFY(!child<QCheckBox>(*launcher, "古剑全局设置选择框2")->isChecked());
        QVERIFY(child<QCheckBox>(*launcher, "古剑全局设置选择框3")->isChecked());
        QVERIFY(child<QCheckBox>(*launcher, "古剑全局设置选择框4")->isChecked());
        auto* timer = launcher->findChild<QTimer*>(QString::fromUtf8("古剑时钟1"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
    }

    void ignoresAFileOfThreeLines() {
        // If these zeros were used, the first box would be clear. Finding it ticked shows that the
        // whole file was dropped and the defaults kept.
        writeSettings("0\r\n0\r\n0");
        auto launcher = makeLauncher();
        QVERIFY(child<QCheckBox>(*launcher, "古剑全局设置选择框1")->isChecked());
        QVERIFY(!child<QCheckBox>(*launcher, "古剑全局设置选择框4")->isChecked());
        QVERIFY(!launcher->findChild<QTimer*>(QString::fromUtf8("古剑时钟1"))->isActive());
    }

    void clickingAutoRunTwiceStopsTheTimerAndStoresZero() {
        auto launcher = makeLauncher();
        auto* autoRun = child<QCheckBox>(*launcher, "古剑全局设置选择框4");
        auto* timer = launcher->findChild<QTimer*>(QString::fromUtf8("古剑时钟1"));
        autoRun->click();
        QVERIFY(autoRun->isChecked());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // No file was prepared, so the click itself wrote these lines: three defaults, then the
        // new auto-run flag.
        QCOMPARE(settingsBytes(), std::string("1\r\n1\r\n1\r\n1\r\n"));
        autoRun->click();
        QVERIFY(!autoRun->isChecked());
        QVERIFY(!timer->isActive());
        QCOMPARE(settingsBytes(), std::string("1\r\n1\r\n1\r\n0\r\n"));
    }

    void otherBoxesAndClosingWriteTheFile() {
        auto launcher = makeLauncher();
        child<QCheckBox>(*launcher, "古剑全局设置选择框2")->click();
        QCOMPARE(settingsBytes(), std::string("1\r\n0\r\n1\r\n0\r\n"));
        // Without this removal the bytes left by the click would satisfy the last check. Now only
        // a write during close can.
        std::filesystem::remove(settingsPath());
        launcher->close();
        QCOMPARE(settingsBytes(), std::string("1\r\n0\r\n1\r\n0\r\n"));
    }

    void autoRunOpensTheSaveEditorOnceBesideTheLauncher() {
        addGame1();
        auto launcher = makeLauncher();
        // Auto-run is off in this launcher and its timer is stopped, so the tick is called by
        // hand. The tick does not look at the box.
        launcher->runDetectionTick();
        SaveEditorWindow* editor = launcher->saveEditor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->windowTitle(), QString("Ashgrove"));
        QCOMPARE(editor->size(), QSize(787, 564));
        QCOMPARE(launcher->windowTitle(), QString("Ashgrove"));
        QVERIFY(launcher->editorAutoOpened());
        QVERIFY(!launcher->memoryEditor());
        const int left = launcher->placement().placementLeft;
        QCOMPARE(launcher->frameGeometry().left(), left);
        // The launcher is 438 pixels wide, so an editor placed 233 to the right of its left edge
        // covers part of it.
        QCOMPARE(editor->frameGeometry().left(), left + 233);

        editor->close();
        // The pointer may clear only once the event loop has run, so this polls instead of
        // checking at once.
        QTRY_VERIFY(!launcher->saveEditor());
        // Game 1's window is still listed, so only the flag left set by the first tick keeps the
        // editor from opening again.
        launcher->runDetectionTick();
        QVERIFY2(!launcher->saveEditor(), "the save editor has no closing step that re-arms");
    }

    void bothGamesOpenBothEditorsUntilTheMemoryEditorCloses() {
        addGame1();
        addGame2();
        auto launcher = makeLauncher();
        launcher->runDetectionTick();
        QVERIFY(launcher->saveEditor());
        QVERIFY(launcher->memoryEditor());
        QCOMPARE(launcher->memoryEditor()->windowTitle(), QString("Emberlock"));
        QCOMPARE(launcher->memoryEditor()->size(), QSize(787, 564));
        // With both editors open, the launcher carries the memory editor's title.
        QCOMPARE(launcher->windowTitle(), QString("Emberlock"));

        // A QPointer becomes null when its window is destroyed, which lets the test tell closing
        // from deletion.
        QPointer<MemoryEditorWindow> memoryEditor = launcher->memoryEditor();
        memoryEditor->close();
        // The close itself clears the flag, before any events are processed; the window object may
        // go later. Waiting for that deletion means the editor found after the next tick is a new
        // one.
        QVERIFY(!launcher->editorAutoOpened());
        QTRY_VERIFY(!memoryEditor);
        launcher->runDetectionTick();
        QVERIFY(launcher->memoryEditor());
        QVERIFY(launcher->editorAutoOpened());
    }

    void buttonsOpenEachEditorOnceAndBringItToTheFront() {
        auto launcher = makeLauncher();
        child<QPushButton>(*launcher, "古剑超级按钮1")->click();
        // If the second click replaced the window, this would read null, so the comparison cannot
        // pass on a reused address.
        QPointer<SaveEditorWindow> first = launcher->saveEditor();
        QVERIFY(first);
        child<QPushButton>(*launcher, "古剑超级按钮1")->click();
        QCOMPARE(launcher->saveEditor(), first.data());
        // The editor is a child object of the launcher, so a second one hidden behind the first
        // would be counted here.
        QCOMPARE(launcher->findChildren<SaveEditorWindow*>().size(), 1);
        // Opening by hand leaves the flag clear, so a later detection tick can still report
        // editors.
        QVERIFY(!launcher->editorAutoOpened());

        child<QPushButton>(*launcher, "古剑超级按钮2")->click();
        QVERIFY(launcher->memoryEditor());
        QCOMPARE(launcher->memoryEditor()->frameGeometry().left(),
                 launcher->placement().placementLeft + 233);
    }
};

}  // namespace tw

QTEST_MAIN(tw::LauncherWindowTest)
#include "launcher_window_test.moc"
