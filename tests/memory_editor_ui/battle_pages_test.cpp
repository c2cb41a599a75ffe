// The pages "战斗", "家园", "书信", "博物" and "成就" of the memory editor over the simulated game:
// their controls and captions, reading, edits that reach the game's memory, the lock boxes
// with their timers, and nothing written while no game is attached.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "common/text/codecs.hpp"
#include "memory_editor/ui/pages/achievements_page.hpp"
#include "tests/memory_editor_ui/memory_window_fixture.hpp"
#include "ui/qt_text.hpp"

using namespace tw;
using tw::test::MemoryWindowFixture;
using tw::test::U;

namespace {

// A selector entry chosen by the user.
void Choose(QComboBox* box, int index) {
    // setCurrentIndex from code emits currentIndexChanged but not activated, which Qt keeps for a
    // choice made by the user, so the signal is emitted by hand. It also goes out when index is
    // already current, so choosing the same entry again still runs its command.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// The user types a box's whole text.
void Type(QLineEdit* box, const QString& text) {
    // Selecting everything first makes the first key replace the old text instead of adding to it.
    // The keys arrive one at a time and emit textEdited, which setText does not, so typing "300"
    // takes the box through 3 and 30 and only the last value is what a test can check in memory.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A grid cell typed in place after the user selected it.
void EditCell(QTableWidget* grid, int row, int column, const QString& text) {
    // The cell is made current before its text changes, the order in which a user's edit happens.
    // setText then emits the table's change signals, and the item must already exist because
    // item() gives null for an empty cell.
    grid->setCurrentCell(row, column);
    grid->item(row, column)->setText(text);
}

// One tick of a lock's timer, as its period elapsing would give.
void Tick(QTimer* timer) {
    // timeout cannot be emitted from outside QTimer, so it is invoked by name. The slots connected
    // in this thread run before the call returns, so memory can be checked on the next line
    // without waiting out the period. It works on a stopped timer too, which is why tests check
    // isActive() separately. A failed QVERIFY here leaves only this helper, and the calling test
    // goes on.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

// A text as the window shows it in the traditional script.
QString Traditional(const char* utf8) {
    return ToQString(MemoryEditorDisplayText(DisplayScript::Traditional, Utf8ToGbk(utf8)));
}

// Flags in the records are single bytes, while gameInt reads four. The mask keeps the byte at the
// address itself, the lowest one in little-endian order. In a letter record with 0 at +8 and 1 at
// +0x0A, the word read at +8 is at least 0x10000, yet this returns 0.
std::int32_t GameByte(MemoryWindowFixture& f, Address address) {
    return f.gameInt(address) & 0xFF;
}

}  // namespace

// Qt Test runs each private slot as one test. Every slot builds its own MemoryWindowFixture, so no
// edit, lock or sound carries over to the next. Controls are found by object name, and results are
// checked in two places: what the widget shows, and what the simulated game holds at an address
// taken from its records. A failed QCOMPARE or QVERIFY in a slot ends that slot only.
class BattlePagesTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs without a game, so all the texts checked here come from the page itself and its
    // starting values, not from memory.
    void battleControlsAndCaptionsFollowTheirBoxes() {
        MemoryWindowFixture f;
        f.open(/*attach=*/false);
        auto* first = f.control<QCheckBox>("古剑贰战斗选择框1");
        QCOMPARE(first->text(), U("直接胜利"));
        QCOMPARE(f.control<QCheckBox>("古剑贰战斗选择框2")->text(), U("锁定敌方神"));
        QCOMPARE(f.control<QCheckBox>("古剑贰战斗选择框4")->text(), U("锁定我方精"));
        QCOMPARE(f.control<QCheckBox>("古剑贰战斗选择框8")->text(), U("锁定战斗特等"));
        QCOMPARE(f.control<QCheckBox>("古剑贰物品CD选择框1")->text(), U("锁定选中CD"));
        QCOMPARE(f.control<QLineEdit>("古剑贰战斗编辑框4")->text(), U("60"));
        QCOMPARE(f.control<QLineEdit>("古剑贰战斗编辑框5")->text(), U("20"));
        QCOMPARE(f.control<QLineEdit>("古剑贰战斗编辑框6")->text(), U("99"));
        QCOMPARE(f.control<QPushButton>("古剑贰战斗超级按钮1")->text(), U("添加全部"));
        auto* views = f.control<QComboBox>("古剑贰战斗组合框2");
        QCOMPARE(views->count(), 6);
        QCOMPARE(views->itemText(0), U("我方数值"));
        QCOMPARE(views->itemText(5), U("战利品"));
        auto* cooldowns = f.control<QListWidget>("古剑贰物品CD选择列表框1");
        QCOMPARE(cooldowns->count(), 12);
        QCOMPARE(cooldowns->item(0)->text(), U("【攻击】伤害"));
        QCOMPARE(cooldowns->item(11)->text(), U("【攻击】战意"));
        auto* grid = f.control<QTableWidget>("古剑贰战斗高级表格1");
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), U("名称"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), U("数值"));

        // The first lock is named by its target; the bulk items carry the bulk value.
        f.control<QLineEdit>("古剑贰战斗编辑框1")->setText("100");
        // setText emits textChanged but not textEdited, so the caption has to follow any change of
        // the box, not just typing. 100 names an ordinary lock, and the tiny value turns the same
        // lock back into the instant win.
        QCOMPARE(first->text(), U("锁定敌方精"));
        f.control<QLineEdit>("古剑贰战斗编辑框1")->setText("0.00000001");
        QCOMPARE(first->text(), U("直接胜利"));
        auto* bulk = f.control<QComboBox>("古剑贰战斗组合框3");
        QCOMPARE(bulk->itemText(0), U("基础属性＝9999"));
        f.control<QLineEdit>("古剑贰战斗编辑框100")->setText("77");
        // Entry 0 was checked with the starting value 9999 and entry 1 with the new 77, so the
        // number in the captions is taken from the box and not fixed text.
        QCOMPARE(bulk->itemText(1), U("特殊属性＝77"));
    }

    // Attribute n of a fighter is a four-byte field at 0x6C4 + (n - 1) * 4, and grid row n - 1
    // shows it. Row 16 is therefore attribute 17 at 0x6C4 + 64. Some attributes are ints and some
    // floats, so each check has to read the field by its own type.
    void battleViewsShowAndWriteTheGame() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        auto* grid = f.control<QTableWidget>("古剑贰战斗高级表格1");
        auto* fighters = f.control<QComboBox>("古剑贰战斗组合框1");
        Choose(f.control<QComboBox>("古剑贰战斗组合框2"), 1);  // enemy side
        QCOMPARE(fighters->count(), 2);
        QCOMPARE(fighters->currentIndex(), 0);
        QCOMPARE(grid->rowCount(), 135);
        QCOMPARE(grid->item(0, 1)->text(), U("当前精"));
        QCOMPARE(grid->item(0, 2)->text(), U("1920"));
        QCOMPARE(grid->item(16, 0)->text(), U("2"));  // attribute 17 is a float
        // One choice by the user gives one sound. Filling the fighter selector and the grid as a
        // result must not count as further choices.
        QCOMPARE(f.sound.played, std::vector<int>{1});

        Choose(fighters, 1);
        QCOMPARE(grid->item(6, 2)->text(), U("70"));
        EditCell(grid, 0, 2, "123");
        // The second fighter is selected, so its field changes and the first one's keeps 1920. A
        // write that ignored the selector would show up in the second check.
        QCOMPARE(f.gameInt(r.enemyCombatants[1] + 0x6C4), 123);
        QCOMPARE(f.gameInt(r.enemyCombatants[0] + 0x6C4), 1920);
        EditCell(grid, 16, 2, "2.5");
        // 2.5 has an exact binary form, so the float can be compared without a tolerance.
        QCOMPARE(f.gameFloat(r.enemyCombatants[1] + 0x6C4 + 16 * 4), 2.5f);

        // Bulk set of the special attributes: float rows as floats, 127-131 left alone.
        const std::int32_t attribute127 = f.gameInt(r.enemyCombatants[1] + 0x6C4 + 126 * 4);
        Choose(f.control<QComboBox>("古剑贰战斗组合框3"), 1);
        // Row 34 is an int and row 36 a float, and both get the same bulk value in different bits:
        // the int is 9999, while 9999.0f is stored as 0x461C3C00. Writing one form to every row
        // would break one of these two checks.
        QCOMPARE(f.gameInt(r.enemyCombatants[1] + 0x6C4 + 34 * 4), 9999);
        QCOMPARE(f.gameFloat(r.enemyCombatants[1] + 0x6C4 + 36 * 4), 9999.0f);
        QCOMPARE(f.gameInt(r.enemyCombatants[1] + 0x6C4 + 126 * 4), attribute127);
        QCOMPARE(grid->item(34, 2)->text(), U("9999"));

        // Opening the fighter selector in the rating view goes back to our side.
        auto* views = f.control<QComboBox>("古剑贰战斗组合框2");
        Choose(views, 2);
        QCOMPARE(grid->rowCount(), 14);
        QCOMPARE(grid->item(2, 2)->text(), U("42.5"));
        // Opening the popup is itself the action under test, with no entry chosen. It is closed at
        // once, and by then the view has moved from 2 back to 0, the selector holds our four
        // fighters and the grid has its 135 attribute rows again.
        fighters->showPopup();
        fighters->hidePopup();
        QCOMPARE(views->currentIndex(), 0);
        QCOMPARE(fighters->count(), 4);
        QCOMPARE(grid->rowCount(), 135);
    }

    void challengesAndLootAreAddedFromTheCandidates() {
        MemoryWindowFixture f;
        f.open();
        auto* grid = f.control<QTableWidget>("古剑贰战斗高级表格1");
        auto* candidates = f.control<QListWidget>("古剑贰战斗超级列表框1");
        auto* addAll = f.control<QPushButton>("古剑贰战斗超级按钮1");
        Choose(f.control<QComboBox>("古剑贰战斗组合框2"), 5);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 2)->text(), U("3"));
        QCOMPARE(addAll->text(), U("添加全部物品"));
        const auto& entries = f.window->core().battleValues.Candidates();
        QCOMPARE(candidates->count(), static_cast<int>(entries.size()));

        // A selected candidate that the list already holds selects its row instead.
        Choose(f.control<QComboBox>("古剑贰战斗组合框2"), 4);
        QCOMPARE(addAll->text(), U("添加全部挑战"));
        QCOMPARE(grid->rowCount(), 1);
        // A position in the candidate list is used directly as a row of the list widget, so the
        // search by value gives the row to activate. 101 is the challenge that the game's list
        // already holds.
        int held = 0;
        while (entries[static_cast<std::size_t>(held)].value != 101) {
            ++held;
        }
        candidates->setCurrentRow(held);
        Q_EMIT candidates->itemActivated(candidates->item(held));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->currentRow(), 0);

        // "添加全部" appends every candidate without the duplicate check, up to their count.
        addAll->click();
        // One challenge was there before, so stopping at the candidates' count means that fewer
        // than all of them are appended. Row 1 repeats the value of row 0, which is the duplicate
        // that activating a single candidate refuses.
        QCOMPARE(grid->rowCount(), candidates->count());
        QCOMPARE(grid->item(1, 2)->text(), grid->item(0, 2)->text());
    }

    void battleLocksTickWithTheirTimers() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        // Takes attribute numbers from 1, as the comments in these tests do, not grid rows from 0.
        // The level is attribute 7, so k = 7 gives 0x6C4 + 24 = 0x6DC.
        const auto attribute = [&](Address fighter, int k) {
            return fighter + 0x6C4 + (k - 1) * 4;
        };
        auto* victory = f.control<QCheckBox>("古剑贰战斗选择框1");
        auto* timer = f.control<QTimer>("古剑贰战斗时钟1");
        victory->click();
        QVERIFY(victory->isChecked());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QCOMPARE(f.sound.played, std::vector<int>{1});
        Tick(timer);
        // The tick reaches both enemies although no fighter was chosen in the page: the lock works
        // on the whole side, not on the fighter shown in the grid.
        QCOMPARE(f.gameInt(attribute(r.enemyCombatants[0], 1)), 0);
        QCOMPARE(f.gameInt(attribute(r.enemyCombatants[1], 1)), 0);
        victory->click();
        QVERIFY(!victory->isChecked() && !timer->isActive());
        // Switching on plays 1 and switching off plays 2. The tick in between adds nothing, so a
        // running lock stays silent.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 2}));

        // The level lock raises the level-45 enemy to the target and leaves level 70 alone.
        f.control<QCheckBox>("古剑贰战斗选择框7")->click();
        Tick(f.control<QTimer>("古剑贰战斗时钟7"));
        // 60 is what box 古剑贰战斗编辑框4 holds when the window opens. 45 is below it and is raised,
        // while 70 is above it and is not pulled down.
        QCOMPARE(f.gameInt(attribute(r.enemyCombatants[0], 7)), 60);
        QCOMPARE(f.gameInt(attribute(r.enemyCombatants[1], 7)), 70);

        // Our 精 is restored from attribute 11.
        f.control<QCheckBox>("古剑贰战斗选择框4")->click();
        Tick(f.control<QTimer>("古剑贰战斗时钟4"));
        QCOMPARE(f.gameInt(attribute(r.ourCombatants[0], 1)), 764);

        // The top-grade lock reads the combo target box at each tick.
        f.control<QLineEdit>("古剑贰战斗编辑框5")->setText("30");
        f.control<QCheckBox>("古剑贰战斗选择框8")->click();
        Tick(f.control<QTimer>("古剑贰战斗时钟8"));
        // The battle record has four-byte fields from 0xAEC on, again a mix of types: 6 and 8 are
        // read as ints and 2 as a float. Field 8 is the one compared with the combo target, while
        // the other two are brought to 0.
        QCOMPARE(f.gameInt(r.battleRecord + 0xAEC + 6 * 4), 0);  // 所受伤害
        QCOMPARE(f.gameInt(r.battleRecord + 0xAEC + 8 * 4), 7);  // 最大连击数 7 < 30 stays
        QCOMPARE(f.gameFloat(r.battleRecord + 0xAEC + 2 * 4), 0.0f);
    }

    // The cooldown block is twelve four-byte slots, and list row i stands for the slot at block +
    // i * 4. Slot 0 is a float and slot 11 an int, so the same edit box has to show and write both
    // types.
    void itemCooldownsShowWriteAndLock() {
        MemoryWindowFixture f;
        f.open();
        const Address block = f.game.records.cooldownBlock;
        auto* entries = f.control<QListWidget>("古剑贰物品CD选择列表框1");
        auto* slot = f.control<QLineEdit>("古剑贰物品CD编辑框1");
        entries->setCurrentRow(0);
        QCOMPARE(slot->text(), U("12.5"));
        entries->setCurrentRow(11);
        QCOMPARE(slot->text(), U("120"));
        // Each change of the current row plays one sound, and filling the box with the slot's
        // value adds none.
        QCOMPARE(f.sound.played, (std::vector<int>{1, 1}));
        Type(slot, "300");
        QCOMPARE(f.gameInt(block + 11 * 4), 300);

        // The lock lowers ticked slots 1-10 to their target and raises the spirit.
        entries->item(1)->setCheckState(Qt::Checked);
        entries->item(11)->setCheckState(Qt::Checked);
        f.control<QLineEdit>("古剑贰物品CD编辑框3")->setText("500");
        auto* lock = f.control<QCheckBox>("古剑贰物品CD选择框1");
        lock->click();
        auto* timer = f.control<QTimer>("古剑贰物品CD时钟1");
        QVERIFY(timer->isActive());
        Tick(timer);
        QCOMPARE(f.gameFloat(block + 1 * 4), 0.0f);
        QCOMPARE(f.gameFloat(block + 0 * 4), 12.5f);  // not ticked
        QCOMPARE(f.gameInt(block + 11 * 4), 500);
    }

    void battleWritesNothingWhileDetached() {
        MemoryWindowFixture f;
        f.open(/*attach=*/false);
        const SimulatedRecords& r = f.game.records;
        // The fixture reads the simulated game's memory directly, so the value can be read
        // although the window is not attached. It is taken before any control is used and serves
        // as the reference for the tick and for the bulk command.
        const std::int32_t jing = f.gameInt(r.enemyCombatants[0] + 0x6C4);
        auto* victory = f.control<QCheckBox>("古剑贰战斗选择框1");
        victory->click();
        auto* timer = f.control<QTimer>("古剑贰战斗时钟1");
        QVERIFY(timer->isActive());  // the lock switches without a game
        Tick(timer);
        QCOMPARE(f.gameInt(r.enemyCombatants[0] + 0x6C4), jing);
        Choose(f.control<QComboBox>("古剑贰战斗组合框2"), 1);
        QCOMPARE(f.control<QComboBox>("古剑贰战斗组合框1")->count(), 0);
        Choose(f.control<QComboBox>("古剑贰战斗组合框3"), 0);
        QCOMPARE(f.gameInt(r.enemyCombatants[0] + 0x6C4), jing);
        QVERIFY(f.prompt.asked.empty());  // no "没有进行战斗" without a game
    }

    // The game is attached but has no battle, unlike the detached case above, where the page stays
    // quiet. Here choosing a view leaves the fighter selector empty and asks exactly once.
    void notInBattleShowsTheNotice() {
        SimulatorOptions options;
        options.inBattle = false;
        MemoryWindowFixture f(options);
        f.open();
        Choose(f.control<QComboBox>("古剑贰战斗组合框2"), 0);
        QCOMPARE(f.control<QComboBox>("古剑贰战斗组合框1")->count(), 0);
        QCOMPARE(f.prompt.asked.size(), std::size_t{1});
    }

    void homeTimersShowEditAndLock() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        auto* activity = f.control<QComboBox>("古剑贰建设组合框1");
        QCOMPARE(activity->count(), 8);
        QCOMPARE(activity->itemText(1), U("房屋建设"));
        QCOMPARE(f.control<QComboBox>("古剑贰建设组合框6")->itemText(1), U("最大时间"));
        QCOMPARE(f.control<QCheckBox>("古剑贰建设选择框1")->text(), U("锁定时间"));
        auto* setAll = f.control<QPushButton>("古剑贰建设超级按钮1");
        QCOMPARE(setAll->text(), U("时间全部为1"));
        auto* grid = f.control<QTableWidget>("古剑贰建设高级表格1");
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), U("秒"));

        // A building entry keeps its id at +0 and its remaining time at +8 as a float in seconds.
        // The grid splits that time: 3723 seconds appear as 1, 2 and 3 in the hour, minute and
        // second columns.
        Choose(activity, 1);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), U("10001"));
        QCOMPARE(grid->item(0, 2)->text(), U("1"));
        QCOMPARE(grid->item(0, 3)->text(), U("2"));
        QCOMPARE(grid->item(0, 4)->text(), U("3"));

        // A time typed as hours, minutes and seconds; 0:0:0 is written as one second.
        Q_EMIT grid->cellClicked(0, 2);
        grid->item(0, 2)->setText("0");
        QCOMPARE(f.gameFloat(r.buildingEntries[0] + 8), 123.0f);
        Q_EMIT grid->cellClicked(1, 3);
        grid->item(1, 3)->setText("0");
        QCOMPARE(f.gameFloat(r.buildingEntries[1] + 8), 1.0f);

        // A name cell opens the blueprint selector; choosing writes the row's id.
        auto* blueprints = f.control<QComboBox>("古剑贰建设组合框4");
        // isHidden() looks at the widget's own hidden state, not at whether it is on the screen,
        // so the check does not depend on the parent window or the current page being shown.
        QVERIFY(blueprints->isHidden());
        Q_EMIT grid->cellClicked(0, 1);
        QVERIFY(!blueprints->isHidden());
        // The selector's entries are in the same order as this list, so entry 2 must write
        // choices[2].id to the start of the clicked row's record.
        const auto choices = f.window->core().home.timers.Blueprints();
        Choose(blueprints, 2);
        QVERIFY(blueprints->isHidden());
        QCOMPARE(f.gameInt(r.buildingEntries[0]), choices[2].id);

        // A time of 0 or less is replaced by 1; the lock sets every time above it.
        auto* box = f.control<QLineEdit>("古剑贰建设编辑框1");
        box->setText("0");
        QCOMPARE(box->text(), U("1"));
        box->setText("60");
        QCOMPARE(setAll->text(), U("时间全部为60"));
        f.control<QCheckBox>("古剑贰建设选择框1")->click();
        auto* timer = f.control<QTimer>("古剑贰建设时钟1");
        QVERIFY(timer->isActive());
        // The building view is still selected, yet the tick changes the aquaculture records, whose
        // time is at +0x10: the lock covers more than the activity on screen. A time of 45 is
        // below the target of 60 and is not raised.
        Tick(timer);
        QCOMPARE(f.gameFloat(r.aquacultureRecords[0] + 0x10), 60.0f);
        QCOMPARE(f.gameFloat(r.aquacultureRecords[2] + 0x10), 45.0f);  // below stays
    }

    void setAllTimesShowsTheWrittenTimesAtOnce() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        Choose(f.control<QComboBox>("古剑贰建设组合框1"), 1);  // 房屋建设
        auto* grid = f.control<QTableWidget>("古剑贰建设高级表格1");
        QCOMPARE(grid->item(0, 2)->text(), U("1"));  // 1:02:03
        f.control<QLineEdit>("古剑贰建设编辑框1")->setText("60");
        // Choosing the activity has already played a sound. With the record cleared, the last
        // check counts the button alone, and the refresh of the grid must not add a second one.
        f.sound.played.clear();
        f.control<QPushButton>("古剑贰建设超级按钮1")->click();
        QCOMPARE(f.gameFloat(r.buildingEntries[0] + 8), 60.0f);
        QCOMPARE(grid->rowCount(), 2);
        const QStringList shown = {grid->item(0, 2)->text(), grid->item(0, 3)->text(),
                                   grid->item(0, 4)->text()};
        // 60 seconds split into 0 hours, 1 minute and 0 seconds. The activity is not chosen again
        // before this check, so the button itself has to refresh the rows that still showed
        // 1:02:03.
        QCOMPARE(shown, (QStringList{"0", "1", "0"}));
        QCOMPARE(f.sound.played, std::vector<int>{1});
    }

    void placedMonstersAreListedAndReplaced() {
        MemoryWindowFixture f;
        f.open();
        auto* selector = f.control<QComboBox>("古剑贰家园怪物组合框1");
        const auto choices = f.window->core().home.monsters.Choices();
        QCOMPARE(selector->count(), static_cast<int>(choices.size()));
        QCOMPARE(selector->itemText(0), U("读取摆放中的怪物"));
        // Entry 0 is the command that reads the placed monsters, and real monsters start at entry
        // 1. Each entry carries its id as item data, so text and id have to agree with the same
        // position in choices.
        QCOMPARE(selector->itemText(1), GbkToQString(choices[1].text));
        QCOMPARE(selector->itemData(1).toInt(), choices[1].id);
        Choose(selector, 0);
        auto* list = f.control<QListWidget>("古剑贰家园怪物超级列表框1");
        QCOMPARE(list->count(), 2);

        // Activating a placed monster chooses its selector entry; a monster the home
        // already holds is refused in its place.
        list->setCurrentRow(1);
        Q_EMIT list->itemActivated(list->item(1));
        // This is a copy, so it still describes the second monster after the attempt to change the
        // first one.
        const PlacedMonster second = f.window->core().home.monsters.List()[1];
        QCOMPARE(selector->itemText(selector->currentIndex()), GbkToQString(second.text));
        list->setCurrentRow(0);
        // The search starts at 1 to pass over the read command in entry 0. It finds the entry of
        // the monster in the second place, which is then chosen for the first place so that the
        // refusal and its single prompt appear.
        int other = 1;
        while (choices[static_cast<std::size_t>(other)].id != second.id) {
            ++other;
        }
        Choose(selector, other);
        QCOMPARE(f.prompt.asked.size(), std::size_t{1});
        QCOMPARE(f.gameInt(f.window->core().home.monsters.List()[0].keyField),
                 f.window->core().home.monsters.List()[0].id);
    }

    void lettersChivalryAndMirrorFlowers() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        auto* read = f.control<QPushButton>("古剑贰书信超级按钮1");
        QCOMPARE(read->text(), U("读取书信"));
        QCOMPARE(f.control<QPushButton>("古剑贰镜花超级按钮1")->text(), U("读取镜花水月"));
        QCOMPARE(f.control<QPushButton>("古剑贰侠义超级按钮1")->text(), U("读取侠义榜"));
        auto* bulk = f.control<QComboBox>("古剑贰书信组合框1");
        QCOMPARE(bulk->count(), 6);
        QCOMPARE(bulk->itemText(3), U("全部已读"));

        read->click();
        auto* letters = f.control<QListWidget>("古剑贰书信选择列表框1");
        QCOMPARE(letters->count(), 3);
        QCOMPARE(letters->item(0)->checkState(), Qt::Checked);
        QCOMPARE(letters->item(2)->checkState(), Qt::Unchecked);
        letters->item(2)->setCheckState(Qt::Checked);
        // The flag at +8 follows the tick of its own letter. Letter 1 is checked as well, because
        // setting one item must not write the flags of its neighbours.
        QCOMPARE(GameByte(f, r.letterRecords[2] + 8), 1);
        QCOMPARE(GameByte(f, r.letterRecords[1] + 8), 0);
        Choose(bulk, 3);  // 全部已读: the read byte only
        // This bulk entry sets the byte at +0x0A and leaves the one at +8, two bytes before it in
        // the same word. Writing a whole int to either field would disturb the other flag.
        QCOMPARE(GameByte(f, r.letterRecords[1] + 0x0A), 1);
        QCOMPARE(GameByte(f, r.letterRecords[1] + 8), 0);

        f.control<QPushButton>("古剑贰侠义超级按钮1")->click();
        auto* counter = f.control<QLineEdit>("古剑贰侠义编辑框1");
        QCOMPARE(counter->text(), U("3"));
        QCOMPARE(f.control<QListWidget>("古剑贰侠义选择列表框1")->count(), 2);
        Type(counter, "7");
        QCOMPARE(f.gameInt(r.chivalryList + 0x14), 7);

        f.control<QPushButton>("古剑贰镜花超级按钮1")->click();
        auto* mirrors = f.control<QListWidget>("古剑贰镜花选择列表框1");
        QCOMPARE(mirrors->count(), 17);
        QCOMPARE(mirrors->item(4)->checkState(), Qt::Checked);
        QCOMPARE(mirrors->item(5)->checkState(), Qt::Unchecked);
        Choose(f.control<QComboBox>("古剑贰镜花组合框1"), 1);  // 全部开启
        // Record 16 is the last of the 17, so this shows that the bulk command runs to the end of
        // the list. Items 4 and 5 before it show that the list tells open records from closed
        // ones.
        QCOMPARE(GameByte(f, r.mirrorFlowerRecords[16] + 4), 1);
    }

    void flagListsShowWhatTheirBulkEntryWrote() {
        MemoryWindowFixture f;
        f.open();
        // Collects the tick of every row, so a whole list can be compared at once with a list of
        // equal states.
        const auto ticks = [](const QListWidget* list) {
            QList<Qt::CheckState> states;
            for (int i = 0; i < list->count(); ++i) {
                states << list->item(i)->checkState();
            }
            return states;
        };
        struct Case {
            const char* prefix;  // 书信 on "书信", 词条 on "博物"
            int open;            // the bulk entry that ticks every record
            int close;           // and the one that unticks them
        };
        for (const Case& c : {Case{"古剑贰书信", 1, 0}, Case{"古剑贰词条", 1, 0}}) {
            // The names of the button, the list and the bulk selector differ only in what follows
            // the prefix, so one loop body serves both pages.
            const std::string prefix = c.prefix;
            f.control<QPushButton>((prefix + "超级按钮1").c_str())->click();
            auto* list = f.control<QListWidget>((prefix + "选择列表框1").c_str());
            auto* bulk = f.control<QComboBox>((prefix + "组合框1").c_str());
            QVERIFY(list->count() > 1);
            // At least one record must start unticked. Otherwise the open command could leave the
            // list as it was and the next comparison would still pass.
            QVERIFY(ticks(list).contains(Qt::Unchecked));
            f.sound.played.clear();
            Choose(bulk, c.open);
            QCOMPARE(ticks(list), QList<Qt::CheckState>(list->count(), Qt::Checked));
            Choose(bulk, c.close);
            QCOMPARE(ticks(list), QList<Qt::CheckState>(list->count(), Qt::Unchecked));
            // Refreshing the ticks changes items in code, which emits the same signal as a user's
            // tick. If those changes were taken for edits, more than these two sounds could be
            // played.
            QCOMPARE(f.sound.played, (std::vector<int>{1, 1}));  // one per command
        }
    }

    void loreEntriesCompendiumAndMazes() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        f.control<QPushButton>("古剑贰词条超级按钮1")->click();
        auto* entries = f.control<QListWidget>("古剑贰词条选择列表框1");
        QCOMPARE(entries->count(), 2);
        entries->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(GameByte(f, r.entryRecords[1] + 4), 1);

        auto* read = f.control<QPushButton>("古剑贰图鉴超级按钮1");
        QCOMPARE(read->text(), U("读取怪物图鉴"));
        QCOMPARE(f.control<QComboBox>("古剑贰图鉴组合框1")->itemText(1), U("灵"));
        auto* bulk = f.control<QComboBox>("古剑贰图鉴组合框2");
        QCOMPARE(bulk->itemText(4), U("全部捕获次数＝99"));
        f.control<QLineEdit>("古剑贰图鉴编辑框3")->setText("5");
        QCOMPARE(bulk->itemText(4), U("全部捕获次数＝5"));
        read->click();
        auto* records = f.control<QListWidget>("古剑贰图鉴超级列表框1");
        QCOMPARE(records->count(), 2);
        records->setCurrentRow(1);
        Q_EMIT records->itemActivated(records->item(1));
        QCOMPARE(f.control<QLineEdit>("古剑贰图鉴编辑框1")->text(), U("0"));
        QCOMPARE(f.control<QLineEdit>("古剑贰图鉴编辑框2")->text(), U("1"));
        Type(f.control<QLineEdit>("古剑贰图鉴编辑框1"), "9");
        // The address in the records points at a pointer, so it is read once to get the start of
        // the array. Entries lie one after another, 24 bytes each: entry 1 begins at first + 24,
        // its field for box 1 is 0x10 further, and the flag that the close command clears is at
        // 0x0C.
        const Address first = static_cast<Address>(f.gameInt(r.compendiumArray));
        QCOMPARE(f.gameInt(first + 24 + 0x10), 9);
        Choose(f.control<QComboBox>("古剑贰图鉴组合框3"), 1);  // 怪物图鉴选中关闭
        QCOMPARE(f.gameInt(first + 24 + 0x0C), 0);

        // Adding a monster the compendium already holds selects it instead.
        auto* candidates = f.control<QListWidget>("古剑贰图鉴超级列表框2");
        const auto& monsters = f.window->core().collections.compendium.Candidates();
        int held = 0;
        while (monsters[static_cast<std::size_t>(held)].id != 500) {
            ++held;
        }
        // Monster 500 is already the first entry of the compendium. Activating it keeps the count
        // at 2 and moves the selection from row 1 to row 0.
        candidates->setCurrentRow(held);
        Q_EMIT candidates->itemActivated(candidates->item(held));
        QCOMPARE(records->count(), 2);
        QVERIFY(records->item(0)->isSelected());

        // Mazes: the list is built when its selector opens; cell (2, 3) is R + 0x10 + 12 + 8.
        auto* mazes = f.control<QComboBox>("古剑贰评分组合框1");
        auto* grid = f.control<QTableWidget>("古剑贰评分高级表格1");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), U("名称"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), U("总数?"));
        QCOMPARE(grid->item(0, 0)->text(), U("一等战斗次数"));
        mazes->showPopup();
        mazes->hidePopup();
        QCOMPARE(mazes->count(), 2);
        Choose(mazes, 1);
        QVERIFY(grid->isEnabled());
        const Address maze = r.mazeRatingRecords[1];
        // Qt counts rows from 0, so the second row is item(1, 3). Column 0 is the name, and
        // columns 1 to 3 are ints, so a cell is at 0x10 + 12 * row + 4 * (column - 1): for this
        // one 0x10 + 12 + 8 = 0x24.
        QCOMPARE(grid->item(1, 3)->text(), QString::number(f.gameInt(maze + 0x10 + 12 + 8)));
        EditCell(grid, 1, 3, "77");
        QCOMPARE(f.gameInt(maze + 0x10 + 12 + 8), 77);
        auto* column = f.control<QComboBox>("古剑贰评分组合框2");
        QCOMPARE(column->itemText(0), U("最大迷宫评分＝99"));
        f.control<QLineEdit>("古剑贰评分编辑框1")->setText("55");
        QCOMPARE(column->itemText(2), U("总次迷宫评分＝55"));
        Choose(column, 1);
        // Entry 1 fills the second number of all eight rows, which is at +4 in each group of 12
        // bytes and in grid column 2. The last row is then checked in the grid too, since the
        // command has to refresh what it wrote.
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(f.gameInt(maze + 0x10 + 12 * i + 4), 55);
        }
        QCOMPARE(grid->item(7, 2)->text(), U("55"));
    }

    void achievementsReadEditAndBulk() {
        MemoryWindowFixture f;
        f.open();
        const SimulatedRecords& r = f.game.records;
        auto* page = f.window->findChild<memory_pages::AchievementsPage*>();
        QVERIFY(page != nullptr);
        // The achievements page does not own a separate output box: its pointer has to lead to the
        // one box that the window shares under this name.
        QCOMPARE(page->outputBox, f.control<QPlainTextEdit>("古剑贰场景编辑框1"));
        QCOMPARE(f.control<QLabel>("古剑贰成就标签1")->text(), U("成就代码"));
        QCOMPARE(f.control<QLabel>("古剑贰成就标签7")->text(), U("总分数"));
        auto* filter = f.control<QComboBox>("古剑贰成就组合框1");
        QCOMPARE(filter->itemText(5), U("【读取挑战】"));

        Choose(filter, 5);
        auto* list = f.control<QListWidget>("古剑贰成就超级列表框1");
        QCOMPARE(list->count(), 1);
        // No row is selected by the test, so reading the list must itself select its one record
        // and fill the boxes.
        QCOMPARE(f.control<QLineEdit>("古剑贰成就编辑框1")->text(), U("689"));
        QCOMPARE(f.control<QLineEdit>("古剑贰成就编辑框3")->text(), U("3"));
        QCOMPARE(f.control<QLineEdit>("古剑贰成就编辑框7")->text(), U("10"));
        QCOMPARE(f.control<QComboBox>("古剑贰成就组合框3")->currentIndex(), 4);
        QCOMPARE(f.control<QComboBox>("古剑贰成就组合框2")->currentIndex(), 1);
        // Under filter 5 the only row is the second record in memory, so a list row is not a
        // record number. Edits have to go to this record, at +0x24 and +0x28, while the total
        // score in box 7 belongs to the list itself, at +0x14.
        const Address record = r.achievementRecords[1];
        Type(f.control<QLineEdit>("古剑贰成就编辑框2"), "2");
        QCOMPARE(f.gameInt(record + 0x24), 2);
        Choose(f.control<QComboBox>("古剑贰成就组合框4"), 1);
        QCOMPARE(f.gameInt(record + 0x28), 1);
        Type(f.control<QLineEdit>("古剑贰成就编辑框7"), "50");
        QCOMPARE(f.gameInt(r.achievementList + 0x14), 50);

        auto* bulk = f.control<QComboBox>("古剑贰成就组合框5");
        f.control<QLineEdit>("古剑贰成就编辑框5")->setText("7");
        QCOMPARE(bulk->itemText(2), U("成就当前次数＝7"));
        // The filter is widened before the bulk command so that both records are listed. Both must
        // then hold 7, and box 2, which still showed the typed 2, must follow the shown record.
        Choose(filter, 0);
        QCOMPARE(list->count(), 2);
        Choose(bulk, 2);
        QCOMPARE(f.gameInt(r.achievementRecords[0] + 0x24), 7);
        QCOMPARE(f.gameInt(record + 0x24), 7);
        QCOMPARE(f.control<QLineEdit>("古剑贰成就编辑框2")->text(), U("7"));
    }

    void ownTextsFollowTheScript() {
        MemoryWindowFixture f;
        f.open();
        // The value is changed before the script, so the caption built from it has to be made
        // again in the new script and keep the 5. A caption converted from its starting text would
        // read 9999.
        f.control<QLineEdit>("古剑贰战斗编辑框100")->setText("5");
        f.control<QRadioButton>("古剑贰内码单选框2")->click();
        QCOMPARE(f.control<QCheckBox>("古剑贰战斗选择框1")->text(), Traditional("直接胜利"));
        QCOMPARE(f.control<QComboBox>("古剑贰战斗组合框3")->itemText(0),
                 Traditional("基础属性＝5"));
        QCOMPARE(f.control<QListWidget>("古剑贰物品CD选择列表框1")->item(5)->text(),
                 Traditional("【恢复】精神"));
        QCOMPARE(f.control<QComboBox>("古剑贰家园怪物组合框1")->itemText(0),
                 Traditional("读取摆放中的怪物"));
        QCOMPARE(f.control<QPushButton>("古剑贰书信超级按钮1")->text(), Traditional("读取书信"));
        QCOMPARE(f.control<QComboBox>("古剑贰评分组合框2")->itemText(1),
                 Traditional("当前迷宫评分＝99"));
        QCOMPARE(f.control<QComboBox>("古剑贰成就组合框5")->itemText(0),
                 Traditional("成就全部开启"));
    }

    void lettersWriteTheirCodesToTheOutputBox() {
        MemoryWindowFixture f;
        f.open();
        // Switched on before the letters are read, as the codes are written in the course of
        // reading. Letter 103 has no known name and is still listed, with a general name in front
        // of its code.
        f.control<QCheckBox>("古剑贰全局设置选择框4")->click();  // 输出物品代码
        f.control<QPushButton>("古剑贰书信超级按钮1")->click();
        const QString output = f.control<QPlainTextEdit>("古剑贰场景编辑框1")->toPlainText();
        QVERIFY2(output.contains(U("101|")), qPrintable(output));
        QVERIFY(output.contains(U("未知书信=103|")));
        // Listing the placed monsters empties it.
        Choose(f.control<QComboBox>("古剑贰家园怪物组合框1"), 0);
        QVERIFY(f.control<QPlainTextEdit>("古剑贰场景编辑框1")->toPlainText().isEmpty());
    }

    void collectionsAndHomeDoNothingWhileDetached() {
        MemoryWindowFixture f;
        f.open(/*attach=*/false);
        const SimulatedRecords& r = f.game.records;
        // The time is taken before the lock and the button are used, since both would write it
        // with a game attached. The comparison after them covers the two paths together.
        const float time = f.gameFloat(r.aquacultureRecords[0] + 0x10);
        f.control<QCheckBox>("古剑贰建设选择框1")->click();
        Tick(f.control<QTimer>("古剑贰建设时钟1"));
        f.control<QPushButton>("古剑贰建设超级按钮1")->click();
        QCOMPARE(f.gameFloat(r.aquacultureRecords[0] + 0x10), time);
        Choose(f.control<QComboBox>("古剑贰建设组合框1"), 1);
        QCOMPARE(f.control<QTableWidget>("古剑贰建设高级表格1")->rowCount(), 0);

        f.control<QPushButton>("古剑贰书信超级按钮1")->click();
        QCOMPARE(f.control<QListWidget>("古剑贰书信选择列表框1")->count(), 0);
        Choose(f.control<QComboBox>("古剑贰书信组合框1"), 1);  // 全部开启
        // This flag starts at 0 and the bulk command would set it to 1, so an unchanged 0 shows
        // that nothing was written. The achievement flag at +0x28 is checked in the same way at
        // the end.
        QCOMPARE(GameByte(f, r.letterRecords[1] + 8), 0);
        f.control<QPushButton>("古剑贰图鉴超级按钮1")->click();
        QCOMPARE(f.control<QListWidget>("古剑贰图鉴超级列表框1")->count(), 0);
        Choose(f.control<QComboBox>("古剑贰成就组合框1"), 0);
        QCOMPARE(f.control<QListWidget>("古剑贰成就超级列表框1")->count(), 0);
        Choose(f.control<QComboBox>("古剑贰成就组合框5"), 0);  // 成就全部开启
        QCOMPARE(f.gameInt(r.achievementRecords[1] + 0x28), 0);
    }
};

// Creates the application object that widgets need and runs the slots. The generated moc file has
// to be included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(BattlePagesTest)
#include "battle_pages_test.moc"
