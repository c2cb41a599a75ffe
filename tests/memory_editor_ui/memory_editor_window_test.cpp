// The memory editor window: creation, the attach timer and status line, the settings page
// and its settings file, the script switch, the lock timers and closing.

#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "tests/memory_editor_ui/memory_window_fixture.hpp"
#include "ui/qt_text.hpp"

using namespace tw;
using tw::test::MemoryWindowFixture;
using tw::test::ReadSettings;
using tw::test::U;
using tw::test::WriteSettings;

namespace {

// Counts each attempt to open or start something and reports success every time. Since it also
// says any program is available, a count that stays at 0 means the window stopped before it
// reached the starter, not that the starter turned it away.
struct NothingStarts final : ProgramStarter {
    int calls = 0;
    bool Available(std::string_view) override { return true; }
    bool OpenWithShell(const std::filesystem::path&) override { return ++calls, true; }
    bool Start(const GameLaunch&) override { return ++calls, true; }
};

// Grabs every key but the refused ones.
struct ScriptedGrabber final : HotkeyGrabber {
    // Compared with what `add` gets in portable form, so entries must be spelled that way, as in
    // "Ctrl+Alt+2". A test may change the list between two grabs; the next `add` sees the new
    // content.
    QStringList refused;  // portable text
    bool add(int, const QKeySequence& keys) override {
        return !refused.contains(keys.toString(QKeySequence::PortableText));
    }
    // Nothing to release: `add` keeps no record and decides from `refused` alone, so the same keys
    // can be given again without a clash.
    void clear() override {}
};

// The newest message shown through the fixture's prompt, or an empty string when nothing was
// asked, which keeps `back()` off an empty list.
std::string LastNotice(const MemoryWindowFixture& f) {
    return f.prompt.asked.empty() ? std::string() : ToUtf8(f.prompt.asked.back().message);
}

}  // namespace

// Each slot builds its own fixture, with its own game image and temporary settings folder, so the
// tests don't depend on their order.
class MemoryEditorWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void createdWithFifteenPagesAndTheStatusLine() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open(/*attach=*/false);
        QCOMPARE(window.objectName(), U("古剑贰"));
        QCOMPARE(window.windowTitle(), U("Emberlock"));
        QCOMPARE(f.launcher.windowTitle(), U("Emberlock"));
        auto* tabs = f.control<QTabWidget>("古剑贰高级选择夹1");
        QCOMPARE(tabs->count(), 15);
        QCOMPARE(tabs->tabText(0), U("设置"));
        QCOMPARE(tabs->tabText(12), U("table"));
        QCOMPARE(tabs->tabText(14), U("说明"));
        auto* status = f.control<QLabel>("古剑贰透明标签1");
        QCOMPARE(status->text(), U("古剑奇谭贰：永夜初晗凝碧天没有运行，先运行游戏"));
        QVERIFY(!window.core().session.IsAttached());
        // The designed settings: sounds and pop-ups on, text read length 30.
        QVERIFY(f.control<QCheckBox>("古剑贰全局设置选择框1")->isChecked());
        QVERIFY(f.control<QCheckBox>("古剑贰全局设置选择框3")->isChecked());
        QCOMPARE(f.control<QLineEdit>("古剑贰全局设置编辑框1")->text(), U("30"));
        QVERIFY(f.control<QRadioButton>("古剑贰内码单选框1")->isChecked());

        // The attach resolves away from the window's thread; the status line counts its steps.
        window.attachTick();
        // Read before `waitForAttach`, while the attach is still under way. Only the beginning is
        // compared because the text goes on with the step count.
        QVERIFY(status->text().startsWith(U("古剑奇谭贰：永夜初晗凝碧天，已经运行，稍等")));
        QVERIFY(window.waitForAttach());
        QVERIFY(status->text() != U("古剑奇谭贰：永夜初晗凝碧天没有运行，先运行游戏"));
    }

    void settingsClicksAreStoredAndNamesFollowLabels() {
        MemoryWindowFixture f;
        f.open();
        auto* labels = f.control<QCheckBox>("古剑贰全局设置选择框7");
        auto* names = f.control<QCheckBox>("古剑贰全局设置选择框5");
        // The two boxes are coupled: ticking the labels ticks the names as well, and further down
        // unticking the names takes the labels with it. Labels are thus not left on without names.
        labels->click();
        QVERIFY(labels->isChecked() && names->isChecked());
        QVERIFY(f.window->core().settings.categoryLabels);
        QCOMPARE(f.sound.played, std::vector<int>{1});
        // The fifth field follows the names box: 1 here, 0 after the next click. Comparing only
        // the start leaves the later fields out of this test.
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|1|"));
        names->click();
        QVERIFY(!labels->isChecked() && !names->isChecked());
        QVERIFY(!f.window->core().settings.builtInNames);
        f.control<QCheckBox>("古剑贰全局设置选择框1")->click();  // sounds off
        // Three clicks have been made by now but only two sounds are recorded, as switching the
        // sounds off takes effect within the test.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1}));
        QVERIFY(ReadSettings(f).starts_with("0|0|1|0|0|"));
    }

    void aSettingsFileWithOnlyLineOneSetsTheBoxes() {
        MemoryWindowFixture f;
        // Has to be in the folder before `open`, which creates the window that reads it. Of the
        // eleven fields, the first (0) clears box 1, the second and fourth (1) tick boxes 2 and 4,
        // and the last (1) picks the traditional script.
        WriteSettings(f, "0|1|0|1|0|0|0|0|0|0|1|\r\n");
        f.open();
        QVERIFY(!f.control<QCheckBox>("古剑贰全局设置选择框1")->isChecked());
        QVERIFY(f.control<QCheckBox>("古剑贰全局设置选择框2")->isChecked());
        QVERIFY(f.control<QCheckBox>("古剑贰全局设置选择框4")->isChecked());
        QVERIFY(f.control<QRadioButton>("古剑贰内码单选框2")->isChecked());
        QCOMPARE(f.window->displayScript(), DisplayScript::Traditional);
        QCOMPARE(f.control<QTabWidget>("古剑贰高级选择夹1")->tabText(1), U("物品烹飪"));
        QCOMPARE(f.control<QLineEdit>("古剑贰全局设置编辑框1")->text(), U("30"));
        QVERIFY(f.window->core().coordinates.savedRecords.empty());
        // Without a lock period line the period stays 1000 ms.
        QCOMPARE(f.control<QSpinBox>("古剑贰锁定周期编辑框1")->value(), 1000);
        // The box and the lock timers' own period are checked separately, because a right number
        // on the page doesn't prove that the locks use it.
        QCOMPARE(f.window->locks().periodMs(), 1000);
    }

    void theScriptSwitchRestoresTheTextPages() {
        MemoryWindowFixture f;
        f.open();
        auto* help = f.control<QPlainTextEdit>("古剑贰说明编辑框1");
        const QString created = help->toPlainText();
        f.control<QRadioButton>("古剑贰内码单选框2")->click();
        QVERIFY(help->toPlainText() != created);
        QCOMPARE(f.control<QTabWidget>("古剑贰高级选择夹1")->tabText(0), U("設置"));
        f.control<QRadioButton>("古剑贰内码单选框1")->click();
        // Compared with the text saved before the switch, so a round trip that changed even one
        // character would fail.
        QCOMPARE(help->toPlainText(), created);
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|0|0|0|0|0|0|0|\r\n"));
    }

    void theUtf8PadReadsTheBytesAsUtf8() {
        MemoryWindowFixture f;
        f.open(false);
        // "长安" in UTF-8, as the code page shows those bytes.
        const std::string utf8 = "长安";
        // The six UTF-8 bytes pair up into three two-byte GBK characters, so the garbled text
        // still holds every byte and can be turned back.
        f.control<QLineEdit>("古剑贰全局设置编辑框3")->setText(GbkToQString(utf8));
        QCOMPARE(f.control<QLineEdit>("古剑贰全局设置编辑框4")->text(), U("长安"));
    }

    void lockTimersTickWithTheChosenPeriod() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open();
        // The page "其它" binds the sprint lock to its box.
        QCheckBox& box = *f.control<QCheckBox>("古剑贰冲刺选择框1");
        Lock& sprint = *window.core().families.FindLock("sprint");
        // The timer is a child of the check box and is found by its object name. It exists before
        // the lock is first switched on, merely stopped.
        auto* timer = box.findChild<QTimer*>(U("古剑贰冲刺时钟1"));
        QVERIFY(timer && !timer->isActive());
        box.click();
        QVERIFY(box.isChecked() && sprint.IsOn() && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        f.control<QSpinBox>("古剑贰锁定周期编辑框1")->setValue(200);
        // The new period reaches a timer that is already running; the lock needn't be switched off
        // and on again.
        QCOMPARE(timer->interval(), 200);
        QCOMPARE(sprint.PeriodMs(), 200);
        box.click();
        QVERIFY(!box.isChecked() && !sprint.IsOn() && !timer->isActive());
        // Sound 1 for switching on and sound 2 for switching off; changing the period adds none.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 2}));
    }

    void theLockPeriodIsKeptAndTheNextWindowsLocksTickWithIt() {
        MemoryWindowFixture f;
        f.open(/*attach=*/false);
        f.control<QCheckBox>("古剑贰坐标选择框1")->click();  // 自动刷新坐标, kept ticked
        f.control<QSpinBox>("古剑贰锁定周期编辑框1")->setValue(300);
        // Its own line after the hotkey lines.
        const std::string stored = ReadSettings(f);
        QVERIFY2(stored.ends_with("|\r\n锁定周期|300|\r\n"), stored.c_str());
        // The last hotkey line must come before the period line. With no hotkey line at all
        // `rfind` gives `npos`, the largest value, and the check fails too.
        QVERIFY(stored.rfind("热键|") < stored.find("锁定周期"));
        QVERIFY(f.window->close());

        // The next window reads it: the kept coordinate lock and a lock switched on use it.
        MemoryEditorWindow& next = f.open(/*attach=*/false);
        // `control` searches the window opened last, so controls have to be looked up again after
        // `open`; pointers from the first window would show its state, not the new one's.
        QCOMPARE(f.control<QSpinBox>("古剑贰锁定周期编辑框1")->value(), 300);
        QCOMPARE(next.locks().periodMs(), 300);
        auto* refresh =
            f.control<QCheckBox>("古剑贰坐标选择框1")->findChild<QTimer*>(U("古剑贰坐标时钟1"));
        // Active without a click in this window: the stored tick alone starts the timer.
        QVERIFY(refresh->isActive());
        QCOMPARE(refresh->interval(), 300);
        QCheckBox& sprint = *f.control<QCheckBox>("古剑贰冲刺选择框1");
        sprint.click();
        QCOMPARE(sprint.findChild<QTimer*>(U("古剑贰冲刺时钟1"))->interval(), 300);
    }

    void runGameStartsNothingWhileAttachedOrWithoutTheGame() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open();
        NothingStarts starter;
        window.setProgramStarter(starter);
        auto* run = f.control<QPushButton>("古剑贰密保超级按钮4");
        QCOMPARE(run->text(), U("F3=运行古剑奇谭贰"));
        run->click();
        QCOMPARE(LastNotice(f), std::string("游戏已经运行"));
        // Dropping the attachment lets the same button get past the "already running" answer and
        // on to the check for the game's program.
        CloseAttachment(window.core().attachment);
        run->click();  // the test's folders hold no Bin\GuJian2.exe
        QCOMPARE(LastNotice(f), std::string("请复制本工具到安装BIN同级目录中"));
        QCOMPARE(starter.calls, 0);
        // With pop-ups off nothing is shown either.
        f.control<QCheckBox>("古剑贰全局设置选择框3")->click();
        // The number of messages is compared, not the last text, which would look the same if the
        // notice were shown a second time.
        const std::size_t asked = f.prompt.asked.size();
        run->click();
        QCOMPARE(f.prompt.asked.size(), asked);
    }

    void hotkeysComeFromTheSettingsFileAndSwitchLocksWhileWatched() {
        MemoryWindowFixture f;
        WriteSettings(f,
                      "1|0|1|0|0|0|0|0|0|0|0|\r\n30||||||||||1|1|1|\r\n"
                      "热键|sprint|Ctrl+Alt+S|\r\n热键|flight||\r\n");
        MemoryEditorWindow& window = f.open();
        auto* grid = f.control<QTableWidget>("古剑贰热键高级表格1");
        // Every lock of the window has its row.
        QCOMPARE(grid->rowCount(), static_cast<int>(window.core().families.Locks().size()));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), U("热键"));
        Lock& sprint = *window.core().families.FindLock("sprint");
        // The row number doubles as the hotkey's id: emitting `pressed` with it must switch the
        // lock of that row. It is found by the keys from the settings file, so the order of the
        // locks may change.
        int sprintRow = -1;
        for (int row = 0; row < grid->rowCount(); ++row) {
            auto* keys = qobject_cast<QKeySequenceEdit*>(grid->cellWidget(row, 1));
            if (keys->keySequence() == QKeySequence("Ctrl+Alt+S")) {
                sprintRow = row;
            }
        }
        QVERIFY(sprintRow >= 0);
        // Not watched: a press does nothing.
        emit window.hotkeys().pressed(sprintRow);
        QVERIFY(!sprint.IsOn());
        f.control<QCheckBox>("古剑贰全局设置选择框2")->click();
        emit window.hotkeys().pressed(sprintRow);
        QVERIFY(sprint.IsOn());
        emit window.hotkeys().pressed(sprintRow);
        QVERIFY(!sprint.IsOn());
        // One sound for the watch box, then 1 for the lock going on and 2 for going off. The press
        // made while not watched left no sound.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1, 2}));

        // A changed key is kept after the written lines; the records keep their place.
        auto* keys = qobject_cast<QKeySequenceEdit*>(grid->cellWidget(sprintRow, 1));
        keys->setKeySequence(QKeySequence("Ctrl+F12"));
        // `setKeySequence` doesn't emit this signal itself, so the test sends it as the end of the
        // user's typing.
        emit keys->editingFinished();
        const std::string stored = ReadSettings(f);
        QVERIFY(stored.starts_with("1|1|1|"));
        QVERIFY(stored.find("\r\n热键|sprint|Ctrl+F12|\r\n") != std::string::npos);
        // This lock wasn't named in the file the test wrote, so storing adds lines for other locks
        // too.
        QVERIFY(stored.find("热键|battle-1|") != std::string::npos);
    }

    void aRefusedHotkeyIsMarkedUntilItIsGrabbedOrNotWatched() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open(/*attach=*/false);
        ScriptedGrabber grabber;
        grabber.refused = {"Ctrl+Alt+2"};
        // Set before the watch box is ticked, so that the first grab already goes to the scripted
        // grabber.
        window.setHotkeyGrabber(grabber);
        auto* grid = f.control<QTableWidget>("古剑贰热键高级表格1");
        const auto keys = [grid](int row) {
            return qobject_cast<QKeySequenceEdit*>(grid->cellWidget(row, 1));
        };
        // Either trace counts as a mark, so an unmarked row has lost both its tool tip and its
        // style.
        const auto marked = [&keys](int row) {
            return !keys(row)->toolTip().isEmpty() || !keys(row)->styleSheet().isEmpty();
        };
        int refusedRow = -1;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QVERIFY(!marked(row));  // not watched: nothing grabbed
            // No settings file was written here, so these keys are ones the window itself assigns
            // to a row.
            if (keys(row)->keySequence() == QKeySequence("Ctrl+Alt+2")) {
                refusedRow = row;
            }
        }
        QVERIFY(refusedRow >= 0);

        auto* watch = f.control<QCheckBox>("古剑贰全局设置选择框2");
        watch->click();
        const QString refusedText = U("热键被占用或无法注册");
        QCOMPARE(keys(refusedRow)->toolTip(), refusedText);
        QVERIFY(!keys(refusedRow)->styleSheet().isEmpty());
        for (int row = 0; row < grid->rowCount(); ++row) {
            QCOMPARE(marked(row), row == refusedRow);
        }
        // In the traditional script the tool tip is converted as the page's other texts.
        f.control<QRadioButton>("古剑贰内码单选框2")->click();
        const QString traditional = ToQString(
            MemoryEditorDisplayText(DisplayScript::Traditional, Utf8ToGbk("热键被占用或无法注册")));
        // Makes sure the conversion really alters this text; otherwise the next check would pass
        // with an unconverted tool tip.
        QVERIFY(traditional != refusedText);
        QCOMPARE(keys(refusedRow)->toolTip(), traditional);
        f.control<QRadioButton>("古剑贰内码单选框1")->click();

        // Grabbed when the keys are given again: the mark goes.
        grabber.refused.clear();
        // The keys themselves are unchanged; finishing the edit is enough to have them grabbed
        // anew.
        emit keys(refusedRow)->editingFinished();
        QVERIFY(!marked(refusedRow));
        // Refused again, then no longer watched: no mark either.
        grabber.refused = {"Ctrl+Alt+2"};
        emit keys(refusedRow)->editingFinished();
        QVERIFY(marked(refusedRow));
        // The grabber would still refuse these keys, so the mark goes because watching ended, not
        // because a grab succeeded.
        watch->click();
        QVERIFY(!marked(refusedRow));
    }

    void closingDropsTheGameAndStoresTheSettings() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open();
        // Connected before `close`, since a spy records only what is emitted after it is made.
        QSignalSpy closing(&window, &MemoryEditorWindow::closing);
        QVERIFY(window.core().session.IsAttached());
        QVERIFY(window.close());
        QCOMPARE(closing.count(), 1);
        // `ReadSettings` asks the window for its path, so the window object must outlive `close`.
        QVERIFY(ReadSettings(f).starts_with("1|0|1|"));
    }
};

QTEST_MAIN(MemoryEditorWindowTest)
#include "memory_editor_window_test.moc"
