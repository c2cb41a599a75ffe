// The pages "坐标", "其它" and "table": their controls, the commands against the simulated
// game, the lock boxes and their timers, the kept boxes of the settings file, and the data
// table viewer over a synthetic data.table.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <bit>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/session/value_text.hpp"
#include "memory_editor/ui/pages/table_page.hpp"
#include "simulator/data_table_builder.hpp"
#include "tests/memory_editor_ui/memory_window_fixture.hpp"
#include "ui/qt_text.hpp"

using namespace tw;
using tw::test::MemoryWindowFixture;
using tw::test::ReadSettings;
using tw::test::U;
using tw::test::WriteSettings;

namespace {

// Types into a box as the user does (replacing its text), so textEdited fires.
void Type(QLineEdit* box, const QString& text) {
    // keyClicks sends real key events, so textEdited fires after each character: "12.5" passes
    // through "1", "12" and "12." before the final text. The selection makes the first key replace
    // the old text instead of adding to it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Each lock's timer is a child object of its check box and is found by its object name. The result
// is null if the box has no timer of that name.
QTimer* TimerOf(const MemoryWindowFixture& f, const char* box, const char* timer) {
    return f.control<QCheckBox>(box)->findChild<QTimer*>(U(timer));
}

// One tick of a lock's timer, without waiting for it.
void Tick(QTimer* timer) {
    // A failed QVERIFY in a helper leaves only the helper; the failure is recorded, but the
    // calling test goes on.
    QVERIFY(timer != nullptr);
    // QTimer::timeout is a private signal that outside code cannot emit, so it is invoked by name.
    // The direct connection runs the connected handlers before the call returns, so the test can
    // check the result on its next line.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

// The simulated party stands at the coordinate catalog's first row.
constexpr float kX = 0.201102f;
constexpr float kY = -3.31662f;
constexpr float kZ = 0.00815825f;

// The first line holds the flags and the second the kept boxes. Each further line is a recorded
// place: three map codes, then x, y, z and the description. Both flags for the coordinate timers
// are 0 here, so no timer runs when the window opens.
const char* const kRecordsSettings =
    "1|0|1|0|0|0|0|0|0|0|0|\r\n"
    "30||15||;|1|2|3|4|5|1|1|1|\r\n"
    "q01|q01|q01|1|2|3|测试地点甲|\r\n"
    "q18|q18|q18|4|5|6|测试地点乙|\r\n";

// A table of rows (the row number, a text) and a table without rows.
std::string TwoTables(std::uint32_t rows) {
    using simulation::DataTableField;
    simulation::DataTableBlockSpec numbered;
    numbered.id = 7;
    // One code stands for one column, so "ls" has to match the rows below: an integer, then a
    // text. Rows count from 1, so row 3 holds 3 and "测试3", and the tests can work out what to
    // expect from the row number.
    numbered.columnCodes = "ls";
    for (std::uint32_t row = 1; row <= rows; ++row) {
        numbered.rows.push_back({DataTableField::Int(static_cast<std::int32_t>(row)),
                                 DataTableField::Text("测试" + std::to_string(row))});
    }
    simulation::DataTableBlockSpec empty;
    empty.id = 9;
    empty.columnCodes = "l";
    // The two blocks simply follow each other in the file, so the numbered table is the first node
    // of the tree and starts at offset 0.
    return simulation::DataTableBlockBytes(numbered) + simulation::DataTableBlockBytes(empty);
}

}  // namespace

// Each test has its own fixture and settings file. A test that needs certain settings writes them
// before open, because the window takes them over when it is created.
class ValuesPagesTest : public QObject {
    Q_OBJECT
  private slots:
    // ---- "坐标" ----

    void coordinateControlsHaveTheirNamesAndCaptions() {
        MemoryWindowFixture f;
        f.open(false);
        const std::vector<const char*> captions = {"右",
                                                   "左",
                                                   "远",
                                                   "近",
                                                   "上",
                                                   "下",
                                                   "重新读取外置坐标",
                                                   "备份当前坐标",
                                                   "还原备份坐标",
                                                   "刷新当前坐标",
                                                   "上一坐标",
                                                   "下一坐标",
                                                   "记录当前坐标"};
        // The control names count from 1 and the captions from 0, so captions[9] belongs to button
        // 10, "刷新当前坐标". The name is passed to QVERIFY2 so that a failure says which control is
        // absent.
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const std::string name = "古剑贰坐标超级按钮" + std::to_string(i + 1);
            auto* button = f.control<QPushButton>(name.c_str());
            QVERIFY2(button, name.c_str());
            QCOMPARE(button->text(), U(captions[i]));
        }
        for (int i = 1; i <= 10; ++i) {
            const std::string name = "古剑贰坐标编辑框" + std::to_string(i);
            QVERIFY2(f.control<QLineEdit>(name.c_str()), name.c_str());
        }
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框1")->text(), U("1"));
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框10")->text(), U("坐标描述"));
        QCOMPARE(f.control<QCheckBox>("古剑贰坐标选择框1")->text(), U("自动刷新坐标"));
        QCOMPARE(f.control<QCheckBox>("古剑贰坐标选择框2")->text(), U("匹配场景"));
        QCOMPARE(f.control<QLabel>("古剑贰坐标透明标签1")->text(), U("刷新时显示地图名字"));
        QCOMPARE(f.control<QLabel>("古剑贰坐标透明标签2")->text(), U("刷新时显示地图代码"));
        QCOMPARE(f.control<QSlider>("古剑贰多功能条1")->maximum(), 100);
        QCOMPARE(f.control<QSlider>("古剑贰多功能条2")->maximum(), 9);
        QVERIFY(f.control<QSlider>("古剑贰多功能条3"));
        // Creation fills the list: every catalog place under its map name.
        auto* list = f.control<QListWidget>("古剑贰坐标超级列表框1");
        const Coordinates& coordinates = f.window->core().coordinates;
        QVERIFY(list->count() > 0);
        QCOMPARE(list->count(), static_cast<int>(coordinates.List().size()));
        // The core keeps the list texts in GBK, so they are converted before being compared with
        // the widget's Unicode text.
        QCOMPARE(list->item(0)->text(), GbkToQString(coordinates.List()[0].text));
        QVERIFY(list->item(0)->text().contains(U("=")));

        // A script switch shows the list, the labels and the captions in the new script.
        f.control<QRadioButton>("古剑贰内码单选框2")->click();
        QCOMPARE(list->count(), static_cast<int>(coordinates.List().size()));
        QCOMPARE(list->item(0)->text(),
                 ToQString(MemoryEditorDisplayText(DisplayScript::Traditional,
                                                   coordinates.List()[0].text)));
        // Without this check the comparison above would also pass if the conversion changed
        // nothing.
        QVERIFY(list->item(0)->text() != GbkToQString(coordinates.List()[0].text));
        QCOMPARE(f.control<QPushButton>("古剑贰坐标超级按钮10")->text(), U("刷新當前坐標"));
    }

    void refreshStepsAndTypedCoordinatesMoveTheCharacter() {
        MemoryWindowFixture f;
        f.open();
        // The three coordinates are consecutive floats, so y is at x + 4 and z at x + 8.
        const Address x = f.game.records.positionValues[0];
        f.control<QPushButton>("古剑贰坐标超级按钮10")->click();  // "刷新当前坐标"
        auto* xBox = f.control<QLineEdit>("古剑贰坐标编辑框4");
        QCOMPARE(xBox->text(), QString::fromStdString(FloatText(kX)));
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框6")->text(),
                 QString::fromStdString(FloatText(kZ)));
        // The bar's position is the walk speed plus 50, so speed 5 stands at 55. The walk
        // frequency on the second bar is shown without a shift.
        QCOMPARE(f.control<QSlider>("古剑贰多功能条1")->value(), 55);  // walk speed 5
        QCOMPARE(f.control<QSlider>("古剑贰多功能条2")->value(), 1);
        QCOMPARE(f.control<QLabel>("古剑贰坐标透明标签1")->text(), U("长安"));
        QVERIFY(f.window->core().session.IsAttached());
        // A refresh sets boxes and bars from code, which can fire the same change signals as the
        // user's hand. The game's x must still be exactly what it was.
        QCOMPARE(f.gameFloat(x), kX);  // showing wrote nothing back

        // The step box is a parameter: "下" subtracts it from z.
        f.control<QLineEdit>("古剑贰坐标编辑框3")->setText("2.5");
        // The step is subtracted from the position in double and then narrowed to float, and the
        // expected value is computed the same way so that the rounding agrees: 0.00815825 - 2.5
        // gives about -2.49184.
        f.control<QPushButton>("古剑贰坐标超级按钮6")->click();
        QCOMPARE(f.gameFloat(x + 8), static_cast<float>(static_cast<double>(kZ) - 2.5));
        f.control<QPushButton>("古剑贰坐标超级按钮3")->click();  // "远": y + 1
        QCOMPARE(f.gameFloat(x + 4), static_cast<float>(static_cast<double>(kY) + 1));

        Type(xBox, "12.5");
        QCOMPARE(f.gameFloat(x), 12.5f);
        // The refresh and the two step buttons play one sound each; typing a coordinate plays
        // none.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1, 1}));
    }

    void backupRestoreAndBars() {
        MemoryWindowFixture f;
        f.open();
        const Address x = f.game.records.positionValues[0];
        f.control<QPushButton>("古剑贰坐标超级按钮8")->click();  // "备份当前坐标"
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框7")->text(),
                 QString::fromStdString(FloatText(kX)));
        // The character is moved away first, since restoring would otherwise change nothing and
        // prove nothing.
        Type(f.control<QLineEdit>("古剑贰坐标编辑框4"), "40");
        QCOMPARE(f.gameFloat(x), 40.0f);
        // Restoring takes what the backup boxes say now, not a hidden copy: x returns to the saved
        // value while z becomes the 4 put in afterwards.
        f.control<QLineEdit>("古剑贰坐标编辑框9")->setText("4");  // a typed backup z
        f.control<QPushButton>("古剑贰坐标超级按钮9")->click();   // "还原备份坐标"
        QCOMPARE(f.gameFloat(x), kX);
        QCOMPARE(f.gameFloat(x + 8), 4.0f);

        // Position 80 less 50 gives speed 30, which goes to the game and into the label. The
        // second bar has no such shift: position 7 writes 7.0.
        f.control<QSlider>("古剑贰多功能条1")->setValue(80);
        QCOMPARE(f.gameFloat(f.game.records.walkSpeedValues[0]), 30.0f);
        QCOMPARE(f.control<QLabel>("古剑贰坐标标签1")->text(), U("行走速度30"));
        f.control<QSlider>("古剑贰多功能条2")->setValue(7);
        QCOMPARE(f.gameFloat(f.game.expected.walkFrequencyAddress), 7.0f);
    }

    void theListTeleportsAndRecordsAreSavedAndReloaded() {
        MemoryWindowFixture f;
        WriteSettings(f, kRecordsSettings);
        f.open();
        const Address x = f.game.records.positionValues[0];
        auto* list = f.control<QListWidget>("古剑贰坐标超级列表框1");
        // The two recorded places are listed after the catalog's, so the first record has the
        // index that equals the number of catalog rows.
        const int catalogRows = list->count() - 2;
        QCOMPARE(list->item(catalogRows)->text(), U("长安=测试地点甲"));

        // A single click teleports. The first record is 1, 2, 3, so y at x + 4 becomes 2; the next
        // one is 4, 5, 6, so x becomes 4.
        emit list->itemClicked(list->item(catalogRows));
        QCOMPARE(f.gameFloat(x + 4), 2.0f);
        f.control<QPushButton>("古剑贰坐标超级按钮12")->click();  // "下一坐标"
        QCOMPARE(list->currentRow(), catalogRows + 1);
        QCOMPARE(f.gameFloat(x), 4.0f);
        // On the last entry "下一坐标" stays and teleports there again.
        f.setGameInt(x, 0);
        f.control<QPushButton>("古剑贰坐标超级按钮12")->click();
        QCOMPARE(list->currentRow(), catalogRows + 1);
        QCOMPARE(f.gameFloat(x), 4.0f);
        f.control<QPushButton>("古剑贰坐标超级按钮11")->click();  // "上一坐标"
        QCOMPARE(list->currentRow(), catalogRows);

        f.control<QLineEdit>("古剑贰坐标编辑框10")->setText(U("测试地点丙"));
        f.control<QPushButton>("古剑贰坐标超级按钮13")->click();  // "记录当前坐标"
        QCOMPARE(list->count(), catalogRows + 3);
        QCOMPARE(list->item(catalogRows + 2)->text(), U("测试地点丙"));
        // Recorded where "上一坐标" moved to; no map code while map following is off.
        // The records follow the written lines, before the hotkey lines.
        QVERIFY(ReadSettings(f).find("\r\nq18|q18|q18|4|5|6|测试地点乙|\r\n"
                                     "|||1|2|3|测试地点丙|\r\n热键|") != std::string::npos);

        // The user edits the file by hand: "重新读取外置坐标" lists what it holds now.
        WriteSettings(f,
                      "1|0|1|0|0|0|0|0|0|0|0|\r\n30||15||;|1|2|3|4|5|1|1|1|\r\n"
                      "q18|q18|q18|7|8|9|测试地点丁|\r\n");
        f.sound.played.clear();
        f.control<QPushButton>("古剑贰坐标超级按钮7")->click();
        QCOMPARE(list->count(), catalogRows + 1);
        QVERIFY(list->item(catalogRows)->text().endsWith(U("=测试地点丁")));
        QCOMPARE(f.sound.played, std::vector<int>{1});
    }

    void autoRefreshAndMapFollowingTickIntoThePage() {
        MemoryWindowFixture f;
        WriteSettings(f, kRecordsSettings);
        f.open();
        const Address x = f.game.records.positionValues[0];
        auto* autoRefresh = f.control<QCheckBox>("古剑贰坐标选择框1");
        QTimer* refreshTimer = TimerOf(f, "古剑贰坐标选择框1", "古剑贰坐标时钟1");
        QVERIFY(refreshTimer && !refreshTimer->isActive());
        // Ticking the box starts the timer and saves the setting at once, in the ninth field of
        // the first line.
        autoRefresh->click();
        QVERIFY(autoRefresh->isChecked() && refreshTimer->isActive());
        QCOMPARE(refreshTimer->interval(), 1000);
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|0|0|0|0|1|0|0|"));
        f.setGameInt(x, 0);
        Tick(refreshTimer);
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框4")->text(), U("0"));

        auto* follow = f.control<QCheckBox>("古剑贰坐标选择框2");
        QTimer* followTimer = TimerOf(f, "古剑贰坐标选择框2", "古剑贰坐标时钟2");
        auto* list = f.control<QListWidget>("古剑贰坐标超级列表框1");
        // The full length is kept so that the list can be compared while it is filtered and after
        // the filter is gone.
        const int everyPlace = list->count();
        follow->click();
        QVERIFY(followTimer->isActive());
        // The first tick finds out the map, q01, and narrows the list to it. The record on q18
        // disappears, so the last entry is the q01 record, shown without its map name.
        Tick(followTimer);
        QCOMPARE(f.control<QLabel>("古剑贰坐标透明标签2")->text(), U("q01"));
        QCOMPARE(f.control<QLabel>("古剑贰坐标透明标签1")->text(), U("长安"));
        // Only this map's places, by their descriptions.
        QVERIFY(list->count() < everyPlace);
        QCOMPARE(list->item(list->count() - 1)->text(), U("测试地点甲"));
        // Unticking stops the timer and brings back the whole list without waiting for another
        // tick.
        follow->click();
        QVERIFY(!followTimer->isActive());
        QCOMPARE(list->count(), everyPlace);
        // Switching a box on plays sound 1 and switching it off plays sound 2; the ticks
        // themselves are silent.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1, 2}));
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|0|0|0|0|1|0|0|"));
    }

    void theSettingsFileSetsStepBoxesAndStartsTheTimers() {
        MemoryWindowFixture f;
        // In the first line, fields 8 to 10 switch on the full text output, the automatic refresh
        // and the map following. In the second, fields 2 to 5 are the table file, the row height,
        // the output file and the separator, 6 to 10 the field numbers, and 11 to 13 the steps for
        // x, y and z.
        WriteSettings(f,
                      "1|0|1|0|0|0|0|1|1|1|0|\r\n"
                      "30|/games/data.table|20|/tmp/out.txt|;|7|3|4|0|0|0.5|2|3|\r\n");
        f.open(false);
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框1")->text(), U("0.5"));
        // The value has to arrive in the core as well as in the widget, because filling a box from
        // code is not a user's edit and could otherwise change the display only.
        QCOMPARE(f.window->core().coordinates.boxes.stepX, "0.5");
        QCOMPARE(f.window->core().coordinates.boxes.stepZ, "3");
        QVERIFY(f.control<QCheckBox>("古剑贰坐标选择框1")->isChecked());
        // The timers start from the file even without a game; what a tick does while detached is
        // checked in a later test.
        QVERIFY(TimerOf(f, "古剑贰坐标选择框1", "古剑贰坐标时钟1")->isActive());
        QVERIFY(TimerOf(f, "古剑贰坐标选择框2", "古剑贰坐标时钟2")->isActive());
        // The table page's kept boxes and check box.
        const DataTableBoxes& table = f.window->core().dataTable.boxes;
        QCOMPARE(f.control<QLineEdit>("古剑贰table编辑框3")->text(), U("20"));
        QCOMPARE(table.filePath, "/games/data.table");
        QCOMPARE(table.rowHeightUnit, "20");
        QCOMPARE(table.separator, ";");
        QCOMPARE(table.fieldNumbers, (std::array<std::string, 5>{"7", "3", "4", "0", "0"}));
        QVERIFY(table.allText && f.control<QCheckBox>("古剑贰table选择框1")->isChecked());
    }

    void detachedTheCoordinatePageWritesNothing() {
        MemoryWindowFixture f;
        WriteSettings(f, kRecordsSettings);
        f.open(false);
        const Address x = f.game.records.positionValues[0];
        // Each way of moving the character is tried once: a step, the list, typing, both bars and
        // a timer tick.
        f.control<QPushButton>("古剑贰坐标超级按钮1")->click();
        f.control<QPushButton>("古剑贰坐标超级按钮12")->click();
        Type(f.control<QLineEdit>("古剑贰坐标编辑框4"), "50");
        f.control<QSlider>("古剑贰多功能条1")->setValue(90);
        f.control<QSlider>("古剑贰多功能条2")->setValue(9);
        f.control<QCheckBox>("古剑贰坐标选择框1")->click();
        Tick(TimerOf(f, "古剑贰坐标选择框1", "古剑贰坐标时钟1"));
        QCOMPARE(f.gameFloat(x), kX);
        QCOMPARE(f.gameFloat(f.game.records.walkSpeedValues[0]), 5.0f);
        QVERIFY(f.gameFloat(f.game.expected.walkFrequencyAddress) != 9.0f);
        // The tick had nothing to read, so the z box stays empty instead of showing a zero or an
        // old value.
        QCOMPARE(f.control<QLineEdit>("古剑贰坐标编辑框6")->text(), QString());
    }

    // ---- "其它" ----

    void otherPageReadsAndWritesTheValues() {
        MemoryWindowFixture f;
        f.open();
        QCOMPARE(f.control<QPushButton>("古剑贰属性超级按钮2")->text(), U("读取数据"));
        QCOMPARE(f.control<QLabel>("古剑贰时间标签1")->text(), U("游戏时间　时分秒"));
        QCOMPARE(f.control<QLabel>("古剑贰金钱标签1")->text(), U("游戏金钱　金银铜"));
        const Address money = f.game.records.moneyValue;
        // 1234567 copper is split in steps of 100: 1234567 / 10000 = 123 gold, the remaining 4567
        // / 100 = 45 silver, and 67 copper.
        f.setGameInt(money, 1234567);
        const float clock = 3725.9f;
        // The fixture's writer takes an integer, so the float is passed by its bits; a plain
        // conversion would store 3725 as an integer pattern. The clock shows 1 h 2 min 5 s, with
        // the fraction .9 cut off and not rounded up.
        f.setGameInt(f.game.records.clockValue, std::bit_cast<std::int32_t>(clock));
        f.control<QPushButton>("古剑贰属性超级按钮2")->click();
        const auto texts = [&](const char* prefix) {
            QStringList shown;
            for (int i = 1; i <= 3; ++i) {
                const std::string name = prefix + std::to_string(i);
                shown << f.control<QLineEdit>(name.c_str())->text();
            }
            return shown;
        };
        QCOMPARE(texts("古剑贰时间编辑框"), (QStringList{"1", "2", "5"}));
        QCOMPARE(texts("古剑贰金钱编辑框"), (QStringList{"123", "45", "67"}));
        QCOMPARE(f.sound.played, std::vector<int>{1});
        QCOMPARE(f.gameInt(money), 1234567);  // showing wrote nothing back

        // An edit of one box writes the sum of all three: 2 * 10000 + 45 * 100 + 67 = 24567.
        Type(f.control<QLineEdit>("古剑贰金钱编辑框1"), "2");
        QCOMPARE(f.gameInt(money), 24567);
        // The clock is also put together from its boxes: 0 * 3600 + 2 * 60 + 5 = 125. The fraction
        // the game held before is lost, since no box shows it.
        Type(f.control<QLineEdit>("古剑贰时间编辑框1"), "0");
        QCOMPARE(f.gameFloat(f.game.records.clockValue), 125.0f);
        Type(f.control<QLineEdit>("古剑贰冲刺编辑框1"), "33");
        QCOMPARE(f.gameInt(f.game.records.sprintValue), 33);
        Type(f.control<QLineEdit>("古剑贰谗鸡编辑框1"), "77");
        QCOMPARE(f.gameInt(f.game.expected.flightCounterAddress), 77);
    }

    void otherPageLocksHoldTheirValues() {
        MemoryWindowFixture f;
        f.open();
        struct Case {
            const char* box;
            const char* caption;
            const char* timer;
            Address value;
            std::int32_t held;
        };
        // Both locks behave alike, so they share one loop; held is the value the tick must put
        // back.
        const std::vector<Case> cases = {
            {"古剑贰冲刺选择框1", "锁定冲刺", "古剑贰冲刺时钟1", f.game.records.sprintValue, 60},
            {"古剑贰谗鸡选择框1", "长城飞行", "古剑贰谗鸡时钟1",
             f.game.expected.flightCounterAddress, 150}};
        for (const Case& c : cases) {
            auto* box = f.control<QCheckBox>(c.box);
            QCOMPARE(box->text(), U(c.caption));
            QTimer* timer = TimerOf(f, c.box, c.timer);
            box->click();
            QVERIFY(box->isChecked() && timer->isActive());
            QCOMPARE(timer->interval(), 1000);
            // The value is moved away from the held one after the lock is on, so the check shows
            // that the tick writes, not just the click. 12 differs from both 60 and 150.
            f.setGameInt(c.value, 12);
            Tick(timer);
            QCOMPARE(f.gameInt(c.value), c.held);
            box->click();
            QVERIFY(!box->isChecked() && !timer->isActive());
        }
        QCOMPARE(f.sound.played, (std::vector<int>{1, 2, 1, 2}));

        // The maze lock holds the time its boxes say.
        auto* maze = f.control<QCheckBox>("古剑贰迷宫时限选择框1");
        QCOMPARE(maze->text(), U("无厌伽蓝时间"));
        // The second box is minutes, so typing 1 writes 60 seconds straight away, before the lock
        // is on. The lock then has to bring the 5 seconds set below back to the same 60.
        Type(f.control<QLineEdit>("古剑贰迷宫时限编辑框2"), "1");
        QCOMPARE(f.gameFloat(f.game.records.mazeTimeValue), 60.0f);
        maze->click();
        f.setGameInt(f.game.records.mazeTimeValue, std::bit_cast<std::int32_t>(5.0f));
        Tick(TimerOf(f, "古剑贰迷宫时限选择框1", "古剑贰迷宫时限时钟1"));
        QCOMPARE(f.gameFloat(f.game.records.mazeTimeValue), 60.0f);
    }

    void otherPageDetachedChangesNothing() {
        MemoryWindowFixture f;
        f.open(false);
        const Address money = f.game.records.moneyValue;
        const std::int32_t before = f.gameInt(money);
        f.control<QPushButton>("古剑贰属性超级按钮2")->click();
        QCOMPARE(f.control<QLineEdit>("古剑贰金钱编辑框1")->text(), QString());
        // The button answers with its sound even when there is nothing to read; the boxes stay
        // empty.
        QCOMPARE(f.sound.played, std::vector<int>{1});
        Type(f.control<QLineEdit>("古剑贰金钱编辑框3"), "9");
        // The lock can be ticked without a game. Its tick must then leave the 12 alone, although
        // the lock would hold 60 when attached.
        f.control<QCheckBox>("古剑贰冲刺选择框1")->click();
        f.setGameInt(f.game.records.sprintValue, 12);
        Tick(TimerOf(f, "古剑贰冲刺选择框1", "古剑贰冲刺时钟1"));
        QCOMPARE(f.gameInt(money), before);
        QCOMPARE(f.gameInt(f.game.records.sprintValue), 12);
    }

    // ---- "table" ----

    void tablePageControlsAndPresets() {
        MemoryWindowFixture f;
        f.open(false);
        QCOMPARE(f.control<QPushButton>("古剑贰table超级按钮1")->text(), U("读取table文件"));
        QCOMPARE(f.control<QPushButton>("古剑贰table超级按钮2")->text(), U("开始输出"));
        QCOMPARE(f.control<QCheckBox>("古剑贰table选择框1")->text(), U("输出全部文本"));
        QVERIFY(f.control<QTreeWidget>("古剑贰table树型框1"));
        for (int i = 1; i <= 10; ++i) {
            const std::string name = "古剑贰table编辑框" + std::to_string(i);
            QVERIFY2(f.control<QLineEdit>(name.c_str()), name.c_str());
        }
        QCOMPARE(f.control<QLineEdit>("古剑贰table编辑框3")->text(), U("15"));
        QCOMPARE(f.control<QLineEdit>("古剑贰table编辑框5")->text(), U("|"));
        QCOMPARE(f.control<QLineEdit>("古剑贰table编辑框10")->text(), U("5"));
        auto* presets = f.control<QComboBox>("古剑贰table组合框1");
        QCOMPARE(presets->count(), 6);
        QCOMPARE(presets->itemText(5), U("侠义编号"));

        // setCurrentIndex does not emit activated, so the signal is sent separately, as after a
        // user's choice. The preset fills boxes 6 to 10 with its field numbers.
        presets->setCurrentIndex(2);
        emit presets->activated(2);  // "技能编号"
        QStringList numbers;
        for (int i = 6; i <= 10; ++i) {
            const std::string name = "古剑贰table编辑框" + std::to_string(i);
            numbers << f.control<QLineEdit>(name.c_str())->text();
        }
        QCOMPARE(numbers, (QStringList{"3", "4", "0", "0", "0"}));
        QCOMPARE(f.sound.played, std::vector<int>{1});

        // "输出全部文本" is stored with the settings file.
        f.control<QCheckBox>("古剑贰table选择框1")->click();
        QVERIFY(f.window->core().dataTable.boxes.allText);
        // The eighth field of the first line is this check box. The preset's numbers were saved
        // with it, which the search for them in the same file shows.
        QVERIFY(ReadSettings(f).starts_with("1|0|1|0|0|0|0|1|"));
        QVERIFY(ReadSettings(f).find("|3|4|0|0|0|") != std::string::npos);
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1}));
    }

    void tablePageLoadsShowsAndDumps() {
        MemoryWindowFixture f;
        f.open(false);
        const std::filesystem::path file = f.settingsFolder() / "data.table";
        QVERIFY(WriteFileAtomically(file, TwoTables(10)));
        auto* page = f.window->findChild<memory_pages::TablePage*>();
        int asked = 0;
        // The chooser replaces the file dialog, which would block the test, and counts how often
        // the page asks. It refers to local variables, so it must not be called after this test
        // has returned.
        page->setFileChooser([&](const QString&) -> std::optional<std::filesystem::path> {
            ++asked;
            return file;
        });
        f.control<QPushButton>("古剑贰table超级按钮1")->click();
        QCOMPARE(asked, 1);
        auto* tree = f.control<QTreeWidget>("古剑贰table树型框1");
        QCOMPARE(tree->topLevelItemCount(), 2);
        // The first table is named after its first row's field 2.
        QCOMPARE(tree->topLevelItem(0)->text(0), U("测试1"));
        QCOMPARE(f.control<QLineEdit>("古剑贰table编辑框1")->text(),
                 QString::fromStdU16String(file.u16string()));
        QCOMPARE(f.sound.played, std::vector<int>{1});

        // A row node shows its fields and its offset.
        QTreeWidgetItem* table = tree->topLevelItem(0);
        // The table is expanded before its rows are counted, as a user would open it. Child 2 is
        // the third row, so its number is 3 and its text "测试3".
        tree->expandItem(table);
        QCOMPARE(table->childCount(), 10);
        tree->setCurrentItem(table->child(2));
        auto* grid = f.control<QTableWidget>("古剑贰table高级表格1");
        // A row's fields are shown downwards, one grid row per column of the table, so two columns
        // give two grid rows.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), U("属性1"));
        QCOMPARE(grid->item(0, 1)->text(), U("3"));
        QCOMPARE(grid->item(1, 1)->text(), U("测试3"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), U("数值&代码"));
        const QString rowOffset = f.control<QLineEdit>("古剑贰table编辑框2")->text();
        QVERIFY(!rowOffset.isEmpty());
        // Selecting the table itself shows the block's own offset, which is 0 because it is the
        // first one in the file.
        tree->setCurrentItem(table);
        QCOMPARE(f.control<QLineEdit>("古剑贰table编辑框2")->text(), U("0"));

        // Rows 3 and 7, then the whole table: the file holds the table's lines only.
        const std::filesystem::path out = f.settingsFolder() / "dump.txt";
        f.control<QLineEdit>("古剑贰table编辑框4")
            ->setText(QString::fromStdU16String(out.u16string()));
        auto* dump = f.control<QPushButton>("古剑贰table超级按钮2");
        // Children 2 and 6 are rows 3 and 7. The second dump must add its line after the first.
        // Every field, the last one too, is followed by the separator, and lines end with CR LF in
        // GBK.
        tree->setCurrentItem(table->child(2));
        dump->click();
        tree->setCurrentItem(table->child(6));
        dump->click();
        QCOMPARE(*ReadWholeFile(out, 1 << 20), Utf8ToGbk("3|测试3|\r\n7|测试7|\r\n"));
        tree->setCurrentItem(table);
        dump->click();
        const std::string whole = *ReadWholeFile(out, 1 << 20);
        QVERIFY(whole.starts_with(Utf8ToGbk("1|测试1|\r\n")));
        QVERIFY(whole.ends_with(Utf8ToGbk("10|测试10|\r\n")));
        // The count shows that dumping a whole table replaces the file: had the two single rows
        // been kept, there would be 12 line ends instead of 10.
        QCOMPARE(std::ranges::count(whole, '\n'), 10);

        // A second file cannot be read while the tree holds the first: no dialog.
        f.control<QPushButton>("古剑贰table超级按钮1")->click();
        QCOMPARE(asked, 1);
        QCOMPARE(tree->topLevelItemCount(), 2);
    }

    void builtInNamesNameTheTables() {
        MemoryWindowFixture f;
        f.open(false);
        using simulation::DataTableField;
        simulation::DataTableBlockSpec named;
        named.id = 3;
        named.columnCodes = "ls";
        // The node takes its name from the first row's second field. That text is also the key
        // under which the catalog lists a name for this table.
        named.rows.push_back({DataTableField::Int(1), DataTableField::Text("hotspring")});
        const std::filesystem::path file = f.settingsFolder() / "data.table";
        QVERIFY(WriteFileAtomically(file, simulation::DataTableBlockBytes(named)));
        f.window->findChild<memory_pages::TablePage*>()->setFileChooser(
            [&](const QString&) -> std::optional<std::filesystem::path> { return file; });
        f.control<QPushButton>("古剑贰table超级按钮1")->click();
        QTreeWidgetItem* table = f.control<QTreeWidget>("古剑贰table树型框1")->topLevelItem(0);
        auto* builtIn = f.control<QCheckBox>("古剑贰全局设置选择框5");
        // The box may start ticked or not, depending on the settings, so it is first brought to
        // the unticked state. The click after the check then surely turns the built-in names on.
        if (builtIn->isChecked()) {
            builtIn->click();
        }
        QCOMPARE(table->text(0), U("hotspring"));
        builtIn->click();
        // The table name catalog's name of the table's key.
        QCOMPARE(table->text(0), U("温泉香料"));
    }

    void aCancelledDialogLoadsNothing() {
        MemoryWindowFixture f;
        f.open(false);
        auto* page = f.window->findChild<memory_pages::TablePage*>();
        // The start value cannot be a real folder, so a chooser that was never called can be told
        // apart from one that was called with an empty path.
        QString folder = U("<not asked>");
        page->setFileChooser([&](const QString& initial) -> std::optional<std::filesystem::path> {
            folder = initial;
            // An empty optional stands for a cancelled dialog. The page passes the text of its
            // path box as the starting folder, loads nothing, and still plays the button's sound.
            return std::nullopt;
        });
        f.control<QLineEdit>("古剑贰table编辑框1")->setText(U("/games/gujian2"));
        f.control<QPushButton>("古剑贰table超级按钮1")->click();
        QCOMPARE(folder, U("/games/gujian2"));
        QCOMPARE(f.control<QTreeWidget>("古剑贰table树型框1")->topLevelItemCount(), 0);
        QCOMPARE(f.sound.played, std::vector<int>{1});
    }
};

QTEST_MAIN(ValuesPagesTest)
#include "values_pages_test.moc"
