// The memory editor window: creation, the attach timer and status line, the settings page
// and its settings file, the script switch, the lock timers and closing.

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "tests/memory_editor_ui/memory_window_fixture.hpp"
#include "ui/qt_text.hpp"

using namespace tw;
using tw::test::MemoryWindowFixture;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::string ReadSettings(const MemoryWindowFixture& f) {
    const Result<std::string> bytes = ReadWholeFile(f.window->settingsPath(), 1 << 20);
    return bytes ? GbkToUtf8(*bytes) : std::string("<none>");
}

void WriteSettings(MemoryWindowFixture& f, const std::string& utf8) {
    QVERIFY(WriteFileAtomically(f.settingsFolder() / std::filesystem::path(u8"古剑奇谭贰.ini"),
                                Utf8ToGbk(utf8)));
}

}  // namespace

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

        window.attachTick();
        QVERIFY(window.core().session.IsAttached());
        QVERIFY(status->text() != U("古剑奇谭贰：永夜初晗凝碧天没有运行，先运行游戏"));
    }

    void settingsClicksAreStoredAndNamesFollowLabels() {
        MemoryWindowFixture f;
        f.open();
        auto* labels = f.control<QCheckBox>("古剑贰全局设置选择框7");
        auto* names = f.control<QCheckBox>("古剑贰全局设置选择框5");
        labels->click();
        QVERIFY(labels->isChecked() && names->isChecked());
        QVERIFY(f.window->core().settings.categoryLabels);
        QCOMPARE(f.sound.played, std::vector<int>{1});
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|1|"));
        names->click();
        QVERIFY(!labels->isChecked() && !names->isChecked());
        QVERIFY(!f.window->core().settings.builtInNames);
        f.control<QCheckBox>("古剑贰全局设置选择框1")->click();  // sounds off
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1}));
        QVERIFY(ReadSettings(f).starts_with("0|0|1|0|0|"));
    }

    void aSettingsFileWithOnlyLineOneSetsTheBoxes() {
        MemoryWindowFixture f;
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
        QCOMPARE(help->toPlainText(), created);
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|0|0|0|0|0|0|0|\r\n"));
    }

    void theUtf8PadReadsTheBytesAsUtf8() {
        MemoryWindowFixture f;
        f.open(false);
        // "长安" in UTF-8, as the code page shows those bytes.
        const std::string utf8 = "长安";
        f.control<QLineEdit>("古剑贰全局设置编辑框3")->setText(GbkToQString(utf8));
        QCOMPARE(f.control<QLineEdit>("古剑贰全局设置编辑框4")->text(), U("长安"));
    }

    void lockTimersTickWithTheChosenPeriod() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open();
        // The page "其它" binds the sprint lock to its box.
        QCheckBox& box = *f.control<QCheckBox>("古剑贰冲刺选择框1");
        Lock& sprint = *window.core().families.FindLock("sprint");
        auto* timer = box.findChild<QTimer*>(U("古剑贰冲刺时钟1"));
        QVERIFY(timer && !timer->isActive());
        box.click();
        QVERIFY(box.isChecked() && sprint.IsOn() && timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        f.control<QSpinBox>("古剑贰锁定周期编辑框1")->setValue(200);
        QCOMPARE(timer->interval(), 200);
        QCOMPARE(sprint.PeriodMs(), 200);
        box.click();
        QVERIFY(!box.isChecked() && !sprint.IsOn() && !timer->isActive());
        QCOMPARE(f.sound.played, (std::vector<int>{1, 2}));
    }

    void closingDropsTheGameAndStoresTheSettings() {
        MemoryWindowFixture f;
        MemoryEditorWindow& window = f.open();
        QSignalSpy closing(&window, &MemoryEditorWindow::closing);
        QVERIFY(window.core().session.IsAttached());
        QVERIFY(window.close());
        QCOMPARE(closing.count(), 1);
        QVERIFY(ReadSettings(f).starts_with("1|0|1|"));
    }
};

QTEST_MAIN(MemoryEditorWindowTest)
#include "memory_editor_window_test.moc"
