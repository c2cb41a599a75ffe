// The pages "物品烹饪", "属性", "升级" and "装备" over the simulated game: their controls, what
// they show after a read, and that choices and edits reach the game's memory (and nothing
// does while detached).

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "common/file_io.hpp"
#include "common/text/codecs.hpp"
#include "memory_editor/core/party/attribute_table.hpp"
#include "tests/memory_editor_ui/memory_window_fixture.hpp"
#include "ui/qt_text.hpp"

using namespace tw;
using tw::test::MemoryWindowFixture;
using tw::test::U;

namespace {

// A cell without an item gives an empty string, the same as a cell whose text is empty, so a
// comparison with real text fails cleanly instead of dereferencing null.
QString Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* cell = grid->item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

// A user's choice of a selector entry.
void Choose(QComboBox* box, int position) {
    // setCurrentIndex never emits activated, which Qt keeps for a user's action, so the helper
    // emits it by hand. The index is set first, so a handler that reads the box sees the new
    // entry. Choosing the entry that is already current still emits, and the level-up test uses
    // that to read a character again.
    box->setCurrentIndex(position);
    Q_EMIT box->activated(position);
}

// A user's typing into a box that writes to the game.
void Type(QLineEdit* box, const char* utf8) {
    // setText emits textChanged but not textEdited, so the second line stands in for the keyboard.
    // The whole text arrives as one edit, and a handler may replace it, as the cooking threshold
    // box does.
    box->setText(U(utf8));
    Q_EMIT box->textEdited(box->text());
}

// A user's edit of a grid cell.
void EditCell(QTableWidget* grid, int row, int column, const char* utf8) {
    // The cell is made current before its text changes, as it would be under a user's editor. The
    // item has to exist already, so the grid must have been filled by a read.
    grid->setCurrentCell(row, column);
    grid->item(row, column)->setText(U(utf8));
}

// The user confirms these entries of a list.
void Confirm(QListWidget* list, std::initializer_list<int> rows) {
    // The old selection is dropped first so that exactly these rows are selected. One activation
    // is emitted for the first row only; a page that handles several entries has to take them from
    // the selection. The list of rows must not be empty, because its first element is
    // dereferenced.
    list->clearSelection();
    for (const int row : rows) {
        list->item(row)->setSelected(true);
    }
    Q_EMIT list->itemActivated(list->item(*rows.begin()));
}

// Returns the message of the newest prompt the fixture recorded, or an empty string if nothing was
// asked. It does not clear the record, so an older notice stays visible until a newer one follows.
QString LastNotice(const MemoryWindowFixture& f) {
    return f.prompt.asked.empty() ? QString() : ToQString(f.prompt.asked.back().message);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and each slot builds its own fixture, so
// edits to the simulated memory do not carry over. A failed QCOMPARE or QVERIFY leaves the slot at
// once, so the later steps of that test do not run.
class PartyPagesTest : public QObject {
    Q_OBJECT
  private slots:
    void itemsPageShowsABagAndWritesCounts() {
        MemoryWindowFixture f;
        f.open();
        auto* grid = f.control<QTableWidget>("古剑贰物品高级表格1");
        auto* setAll = f.control<QPushButton>("古剑贰物品超级按钮1");
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), U("数量"));
        QCOMPARE(setAll->text(), U("全部数量=99"));
        QCOMPARE(f.control<QPushButton>("古剑贰物品超级按钮2")->text(), U("搜索物品"));
        QCOMPARE(f.control<QComboBox>("古剑贰物品组合框13")->itemText(8), U("灵石"));

        // Choosing a bag is what reads it: the grid gets one row per stack, in the order of
        // itemStacks, and the whole read plays one sound.
        Choose(f.control<QComboBox>("古剑贰物品组合框13"), 0);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(Cell(grid, 0, 1), U("1000"));
        QCOMPARE(Cell(grid, 0, 2), U("测试物品1000"));
        QCOMPARE(Cell(grid, 0, 3), U("3"));
        QCOMPARE(f.sound.played, std::vector<int>{1});

        // Grid row n belongs to stacks[n], and the count is the 32-bit value at offset 0xC of the
        // stack. The edit of row 1 is therefore looked up in stacks[1].
        const std::vector<Address>& stacks = f.game.records.itemStacks;
        EditCell(grid, 1, 3, "7");
        QCOMPARE(f.gameInt(stacks[1] + 0xC), 7);
        EditCell(grid, 0, 2, "7");  // only the count column writes
        QCOMPARE(f.gameInt(stacks[0] + 0xC), 3);

        // The button's caption carries the value it will write, and it has to follow the box at
        // once. setText is enough here, without a textEdited signal.
        f.control<QLineEdit>("古剑贰搜索编辑框3")->setText("42");
        QCOMPARE(setAll->text(), U("全部数量=42"));
        setAll->click();
        QCOMPARE(f.gameInt(stacks[0] + 0xC), 42);
        QCOMPARE(f.gameInt(stacks[1] + 0xC), 42);
        QCOMPARE(Cell(grid, 1, 3), U("42"));

        // The name box starts with its hint; the search walks the hits, then the header once.
        QCOMPARE(f.control<QLineEdit>("古剑贰物品编辑框1")->text(), U("输入名称"));
        f.control<QLineEdit>("古剑贰物品编辑框1")->setText(U("物品"));
        auto* search = f.control<QPushButton>("古剑贰物品超级按钮2");
        // Both rows contain the search text, so the clicks go to row 0, then row 1. The third
        // finds no further hit and leaves nothing selected, which is why the selection is checked
        // there and not the current row.
        search->click();
        QCOMPARE(grid->currentRow(), 0);
        search->click();
        QCOMPARE(grid->currentRow(), 1);
        search->click();
        QVERIFY(grid->selectedItems().isEmpty());
    }

    void cookingReadsLearnsForgetsAndWritesBoxes() {
        MemoryWindowFixture f;
        f.open();
        auto* read = f.control<QPushButton>("古剑贰烹饪超级按钮1");
        auto* learned = f.control<QListWidget>("古剑贰烹饪超级列表框1");
        auto* dishes = f.control<QListWidget>("古剑贰烹饪超级列表框2");
        auto* level = f.control<QLineEdit>("古剑贰烹饪编辑框1");
        auto* threshold = f.control<QLineEdit>("古剑贰烹饪编辑框4");
        QCOMPARE(read->text(), U("读取烹饪"));
        QCOMPARE(f.control<QComboBox>("古剑贰烹饪组合框2")->itemText(4), U("【饭食】"));
        QCOMPARE(f.control<QComboBox>("古剑贰烹饪组合框1")->itemText(2), U("烹饪经验全为1"));
        // The value box feeds the bulk selector's captions: entry 2 goes from 1 to 5 before
        // anything has been read from the game.
        f.control<QLineEdit>("古剑贰烹饪编辑框5")->setText("5");
        QCOMPARE(f.control<QComboBox>("古剑贰烹饪组合框1")->itemText(2), U("烹饪经验全为5"));

        read->click();
        QCOMPARE(f.sound.played, std::vector<int>{1});
        QCOMPARE(level->text(), U("2"));
        QCOMPARE(f.control<QLineEdit>("古剑贰烹饪编辑框2")->text(), U("350"));
        QCOMPARE(f.control<QLineEdit>("古剑贰烹饪编辑框3")->text(), U("2"));
        QCOMPARE(threshold->text(), U("900"));
        QCOMPARE(learned->count(), 1);
        QCOMPARE(learned->item(0)->text(), U("茯苓饼"));
        QCOMPARE(dishes->count(), 2);

        // Two dishes are confirmed but the list grows by one, from 1 to 2, so a dish already
        // learned is not added twice.
        Confirm(dishes, {0, 1});  // the first is learned already
        QCOMPARE(learned->count(), 2);
        // Forgetting is checked after a fresh read, so the result comes from the game's memory and
        // not from the list widget. Of the two learned dishes, the one at row 0 must be gone.
        Confirm(learned, {0});
        read->click();  // what the game holds now
        QCOMPARE(learned->count(), 1);
        QVERIFY(learned->item(0)->text() != U("茯苓饼"));

        const Address record = f.game.records.cookingRecord;
        // The threshold box writes the entry for the current level, here index 2 because the level
        // is 2. This edit has to come before the level is raised to 31, since from level 30 on the
        // box writes nothing.
        Type(threshold, "950");
        QCOMPARE(f.gameInt(f.game.records.cookingThresholds[2]), 950);
        Type(level, "31");
        QCOMPARE(f.gameInt(record + 0xC), 31);
        // At level 31 the typed 5 is replaced by 0 in the box. The stored threshold keeps the 950
        // from the earlier edit, which shows that the refused text did not reach the game.
        Type(threshold, "5");  // no next level from 30 on
        QCOMPARE(threshold->text(), U("0"));
        QCOMPARE(f.gameInt(f.game.records.cookingThresholds[2]), 950);
        Type(f.control<QLineEdit>("古剑贰烹饪编辑框3"), "4");
        QCOMPARE(f.gameInt(f.game.records.kitchenRecord + 0x4), 4);
    }

    void attributesPageShowsTheChosenCharacterAndWrites() {
        MemoryWindowFixture f;
        f.open();
        auto* character = f.control<QComboBox>("古剑贰属性组合框1");
        auto* grid = f.control<QTableWidget>("古剑贰属性高级表格1");
        auto* stars = f.control<QTableWidget>("古剑贰星蕴高级表格1");
        auto* skills = f.control<QTableWidget>("古剑贰技能高级表格1");
        QCOMPARE(f.control<QPushButton>("古剑贰属性超级按钮1")->text(), U("基础属性恢复"));
        QCOMPARE(stars->horizontalHeaderItem(1)->text(), U("强化"));
        QCOMPARE(skills->horizontalHeaderItem(1)->text(), U("技能名称"));
        QCOMPARE(f.control<QComboBox>("古剑贰属性组合框2")->itemText(1), U("特殊属性＝9999"));
        QCOMPARE(character->count(), 4);  // the attach read the party

        // One choice fills the attribute, star and skill grids, the hot spring boxes and the
        // equipment selectors, and still plays a single sound.
        Choose(character, 0);
        QCOMPARE(f.sound.played, std::vector<int>{1});
        QCOMPARE(Cell(grid, 0, 0), U("1"));
        QCOMPARE(Cell(grid, 0, 1), U("等级"));
        QCOMPARE(Cell(grid, 0, 2), U("32"));
        QCOMPARE(Cell(stars, 0, 0), U("星蕴点数"));
        QCOMPARE(Cell(stars, 0, 1), U("12"));
        QCOMPARE(Cell(stars, 1, 0), U("存影"));
        QCOMPARE(skills->rowCount(), 3);
        QCOMPARE(Cell(skills, 2, 0), U("90050"));
        QCOMPARE(f.control<QLineEdit>("古剑贰属性编辑框3")->text(), U("2"));
        // The first selector shows the worn piece at entry 1, while the second stands at -1, Qt's
        // value for no selection, because that slot is empty.
        QCOMPARE(f.control<QComboBox>("古剑贰物品组合框1")->currentIndex(), 1);
        QCOMPARE(f.control<QComboBox>("古剑贰物品组合框2")->currentIndex(), -1);

        const Address data = f.game.records.characterData[0];
        // Grid rows count from 0 and attribute numbers from 1, so row 15 is attribute 16, and row
        // 8 below is attribute 9. Column 2 holds the value; columns 0 and 1 hold the number and
        // the name.
        EditCell(grid, 15, 2, "77");  // "攻"
        QCOMPARE(f.gameInt(CharacterAttributeAddress(data, 16)), 77);
        EditCell(grid, 8, 2, "1.5");  // a float row
        QCOMPARE(f.gameFloat(CharacterAttributeAddress(data, 9)), 1.5f);

        f.control<QLineEdit>("古剑贰属性编辑框1")->setText("5");
        QCOMPARE(f.control<QComboBox>("古剑贰属性组合框2")->itemText(0), U("基础属性＝5"));
        // Entry 0 sets the basic attributes to the typed 5. Attribute 20 is the last one in its
        // range, and attribute 1, the level, must keep its 32.
        Choose(f.control<QComboBox>("古剑贰属性组合框2"), 0);
        QCOMPARE(f.gameInt(CharacterAttributeAddress(data, 20)), 5);
        QCOMPARE(f.gameInt(CharacterAttributeAddress(data, 1)), 32);  // rows 2-20 only

        // Hot spring time 1 h 2 min 3 s -> 3723 seconds.
        f.control<QLineEdit>("古剑贰属性编辑框2")->setText("1");
        f.control<QLineEdit>("古剑贰属性编辑框3")->setText("0");
        Type(f.control<QLineEdit>("古剑贰属性编辑框4"), "5");
        // The timer is reached through pointers: the character's field at 0x568 leads to the
        // spring object, its field at 0x1C to a pointer, and that pointer to the timer, whose
        // float at 0x14 holds the seconds.
        const Address spring =
            static_cast<Address>(f.gameInt(f.game.records.characters[0] + 0x568));
        const Address timer =
            static_cast<Address>(f.gameInt(static_cast<Address>(f.gameInt(spring + 0x1C))));
        QCOMPARE(f.gameFloat(timer + 0x14), 3605.0f);

        // An empty equipped slot refuses a change.
        Choose(f.control<QComboBox>("古剑贰物品组合框2"), 0);
        QCOMPARE(LastNotice(f), U("只能修改装备中的物品"));
        QCOMPARE(f.control<QComboBox>("古剑贰物品组合框2")->currentIndex(), -1);
    }

    void openingAPartySelectorReadsThePartyForBothPages() {
        MemoryWindowFixture f;
        f.open();
        auto* attributes = f.control<QComboBox>("古剑贰属性组合框1");
        auto* levels = f.control<QComboBox>("古剑贰升级组合框1");
        QCOMPARE(levels->count(), 4);
        // The party shrinks to two members; opening either list reads it again.
        const Address party = f.game.records.partyObject;
        // The party object keeps the start of its member list at 0x28 and the end at 0x2C. An end
        // 8 bytes after the start leaves two 4-byte entries.
        f.setGameInt(party + 0x2C, f.gameInt(party + 0x28) + 8);
        // The read is tied to opening the popup, so the test really opens it and then closes it
        // again. Only the attribute selector is opened, yet the level-up selector must shrink too.
        attributes->showPopup();
        attributes->hidePopup();
        QCOMPARE(attributes->count(), 2);
        QCOMPARE(levels->count(), 2);
        QCOMPARE(attributes->currentIndex(), 0);
    }

    void starsAndSkillsUseSelectorsOverTheirCells() {
        MemoryWindowFixture f;
        f.open();
        Choose(f.control<QComboBox>("古剑贰属性组合框1"), 0);
        auto* stars = f.control<QTableWidget>("古剑贰星蕴高级表格1");
        auto* state = f.control<QComboBox>("古剑贰星蕴组合框1");
        auto* element = f.control<QComboBox>("古剑贰星蕴组合框2");
        QCOMPARE(state->itemText(9), U("全部强化2级"));
        QCOMPARE(element->itemText(7), U("全木"));
        // isHidden asks for the widget's own hidden flag. isVisible would also depend on whether
        // the page and the window are on screen.
        QVERIFY(state->isHidden() && element->isHidden());

        Q_EMIT stars->cellClicked(7, 1);  // node 7, state column
        QVERIFY(!state->isHidden() && element->isHidden());
        QCOMPARE(state->currentIndex(), 0);  // "不能点亮"
        // Entry 9 is a bulk entry: the click was on node 7, but the state of all 16 nodes changes.
        // The loop starts at row 1 because row 0 holds the star points.
        Choose(state, 9);                    // "全部强化2级"
        QVERIFY(state->isHidden());
        for (int node = 1; node <= 16; ++node) {
            QCOMPARE(Cell(stars, node, 1), U("强化2级"));
        }
        // The neighbour's element is kept so that the single choice on node 3 can be told apart
        // from a bulk one such as entry 7.
        const QString fourth = Cell(stars, 4, 2);
        Q_EMIT stars->cellClicked(3, 2);
        QVERIFY(!element->isHidden());
        Choose(element, 2);  // "火" on node 3 only
        QCOMPARE(Cell(stars, 3, 2), U("火"));
        QCOMPARE(Cell(stars, 4, 2), fourth);
        EditCell(stars, 0, 1, "40");
        QCOMPARE(f.gameInt(f.game.expected.starPointerAddress), 40);

        // Rows 1-3 of the skills keep their skill; a click also fills the bulk value box.
        auto* skills = f.control<QTableWidget>("古剑贰技能高级表格1");
        auto* skill = f.control<QComboBox>("古剑贰技能组合框1");
        Q_EMIT skills->cellClicked(1, 1);
        QVERIFY(skill->isHidden());
        QCOMPARE(f.control<QLineEdit>("古剑贰属性编辑框1")->text(), U("2"));
        const QString kept = Cell(skills, 1, 0);
        // The helper emits the choice although the selector is hidden, so the page itself has to
        // refuse it: a notice appears and the row keeps its skill number.
        Choose(skill, 0);
        QCOMPARE(LastNotice(f), U("不能替换此技能"));
        QCOMPARE(Cell(skills, 1, 0), kept);
    }

    void levelUpGridEditsBulkSetsAndRestores() {
        MemoryWindowFixture f;
        f.open();
        auto* character = f.control<QComboBox>("古剑贰升级组合框1");
        auto* grid = f.control<QTableWidget>("古剑贰升级高级表格1");
        auto* bulk = f.control<QComboBox>("古剑贰升级组合框2");
        auto* restore = f.control<QPushButton>("古剑贰物品超级按钮3");
        QCOMPARE(restore->text(), U("恢复选择项各项数值"));
        QCOMPARE(grid->horizontalHeaderItem(15)->text(), U("经验"));
        QCOMPARE(grid->rowCount(), 15);  // not chosen yet: the designed rows
        QCOMPARE(bulk->itemText(14), U("星蕴=9999"));
        QCOMPARE(character->count(), 4);

        // The read replaces the 15 designed rows with 60, one per level. The level selector gets
        // 61 entries because "全部等级" comes first, so entry n stands for level n, which is grid row
        // n - 1.
        Choose(character, 1);  // 102
        QCOMPARE(grid->rowCount(), 60);
        QCOMPARE(Cell(grid, 0, 0), U("第1级"));
        QCOMPARE(Cell(grid, 0, 1), U("51"));
        auto* levels = f.control<QComboBox>("古剑贰升级组合框3");
        QCOMPARE(levels->count(), 61);
        QCOMPARE(levels->currentText(), U("全部等级"));
        QCOMPARE(f.sound.played, std::vector<int>{1});

        // Choosing the same character again fills the grid from memory, so the 99 can only come
        // back if the edit reached the game.
        EditCell(grid, 1, 4, "99");
        Choose(character, 1);  // read again from the game
        QCOMPARE(Cell(grid, 1, 4), U("99"));

        f.control<QLineEdit>("古剑贰升级编辑框1")->setText("7");
        QCOMPARE(bulk->itemText(15), U("经验=7"));
        // Entry 2 limits the bulk set to level 2, which is row 1. Columns 1 and 15 both become 7,
        // and level 1 in row 0 keeps its 51.
        Choose(levels, 2);  // "第2级" (sound only)
        Choose(bulk, 0);    // "全部=7" on level 2
        Choose(character, 1);
        QCOMPARE(Cell(grid, 1, 1), U("7"));
        QCOMPARE(Cell(grid, 1, 15), U("7"));
        QCOMPARE(Cell(grid, 0, 1), U("51"));

        Choose(bulk, 0);  // every level (the selection went back to "全部等级")
        // The sounds so far are dropped so that the last check counts only the restore.
        f.sound.played.clear();
        // Every level holds 7 at this point. Level 1 returns to its catalog values 51 and 57,
        // level 2 has no catalog row and keeps 7, and the notice reports the gap. A partial
        // restore still plays one sound.
        restore->click();  // the catalog holds level 1 of 102 only
        QCOMPARE(Cell(grid, 0, 1), U("51"));
        QCOMPARE(Cell(grid, 0, 3), U("57"));
        QCOMPARE(Cell(grid, 1, 1), U("7"));
        QCOMPARE(LastNotice(f), U("无法恢复当前人物的属性"));
        QCOMPARE(f.sound.played, std::vector<int>{1});
    }

    void equipmentPageListsEditsAddsAndDeletes() {
        MemoryWindowFixture f;
        f.open();
        auto* slot = f.control<QComboBox>("古剑贰装备组合框4");
        auto* pieces = f.control<QListWidget>("古剑贰装备超级列表框1");
        auto* candidates = f.control<QListWidget>("古剑贰装备超级列表框2");
        auto* freeDelete = f.control<QCheckBox>("古剑贰全局设置选择框6");
        QCOMPARE(slot->itemText(4), U("【外装】"));
        QCOMPARE(freeDelete->text(), U("自由删除装备"));
        QCOMPARE(f.control<QComboBox>("古剑贰装备组合框3")->itemText(3), U("全部水＝999"));
        QCOMPARE(f.control<QComboBox>("古剑贰装备组合框5")->itemText(0), U("全部没有灵石"));
        QCOMPARE(f.control<QComboBox>("古剑贰装备组合框2")->itemText(0), U("没有灵石"));

        Choose(slot, 0);
        QCOMPARE(pieces->count(), 6);
        QCOMPARE(pieces->item(0)->text(), U("测试装备2000"));
        QCOMPARE(f.control<QLineEdit>("古剑贰装备编辑框4")->text(), U("12"));
        QCOMPARE(candidates->count(), f.control<QComboBox>("古剑贰装备组合框1")->count());

        const std::vector<Address>& bag = f.game.records.weaponBagPieces;
        // The value boxes write to the current piece, so the row is selected before typing. List
        // row n is bag[n]; the check on bag[0] shows that the edit stays with one piece.
        pieces->setCurrentRow(1);
        Type(f.control<QLineEdit>("古剑贰装备编辑框2"), "55");
        QCOMPARE(f.gameInt(bag[1] + 0x20), 55);
        QVERIFY(f.gameInt(bag[0] + 0x20) != 55);

        // The bulk entry writes the field at 0x28 of every piece in the bag. The value at 0x20 is
        // kept beforehand to show that the other fields stay untouched.
        const std::int32_t bottom = f.gameInt(bag[0] + 0x20);
        Choose(f.control<QComboBox>("古剑贰装备组合框3"), 3);  // "全部水＝999"
        for (const Address piece : bag) {
            QCOMPARE(f.gameInt(piece + 0x28), 999);
        }
        QCOMPARE(f.gameInt(bag[0] + 0x20), bottom);

        Confirm(candidates, {0});
        QCOMPARE(pieces->count(), 7);

        // Without "自由删除装备" activating a piece only shows it.
        f.sound.played.clear();
        // The same two rows are confirmed here and again after the box is ticked, so the check box
        // alone accounts for the different outcome.
        Confirm(pieces, {2, 5});
        QCOMPARE(pieces->count(), 7);
        QCOMPARE(f.sound.played, std::vector<int>{1});
        freeDelete->click();
        QVERIFY(f.window->core().settings.freeDelete);
        // The tick is saved at once: the sixth field of the file's first line turns to 1. The
        // result is tested before it is dereferenced, so an unreadable file fails the check.
        const Result<std::string> file = ReadWholeFile(f.window->settingsPath(), 1 << 20);
        QVERIFY(file && file->starts_with("1|0|1|0|0|1|"));
        const Address countField = f.game.records.inventory + 0x10;
        const std::int32_t count = f.gameInt(countField);
        Confirm(pieces, {2, 5});
        QCOMPARE(pieces->count(), 5);
        // The inventory keeps a total of its own at 0x10, which has to drop by the two deleted
        // pieces along with the bag's list.
        QCOMPARE(f.gameInt(countField), count - 2);
        // The others keep their order in the game's list.
        const Address weaponBag = f.game.records.bags.at("equip_0");
        // The bag holds the start of its pointer list at 0x1C and the end at 0x20. Seven pieces
        // less two leave five 4-byte pointers, so the end lies 20 bytes after the start.
        const Address first = static_cast<std::uint32_t>(f.gameInt(weaponBag + 0x1C));
        QCOMPARE(f.gameInt(weaponBag + 0x20), static_cast<std::int32_t>(first + 4 * 5));
        // Rows 2 and 5 were deleted, so bag[2] and bag[5] are left out. The fifth entry, after
        // these four, is not compared.
        const std::array<Address, 4> kept = {bag[0], bag[1], bag[3], bag[4]};
        for (std::size_t i = 0; i < kept.size(); ++i) {
            QCOMPARE(static_cast<Address>(static_cast<std::uint32_t>(f.gameInt(first + 4 * i))),
                     kept[i]);
        }
    }

    void builtTextsFollowTheScript() {
        MemoryWindowFixture f;
        f.open();
        // These captions are put together from a text and a value, so they have to be built again
        // on a script switch. The words change to traditional characters and the numbers 99 and
        // 9999 stay.
        f.control<QRadioButton>("古剑贰内码单选框2")->click();
        QCOMPARE(f.control<QPushButton>("古剑贰物品超级按钮1")->text(), U("全部數量=99"));
        QCOMPARE(f.control<QComboBox>("古剑贰属性组合框2")->itemText(0), U("基礎屬性＝9999"));
        QCOMPARE(f.control<QPushButton>("古剑贰属性超级按钮1")->text(), U("基礎屬性恢復"));
    }

    void nothingIsWrittenWhileDetached() {
        MemoryWindowFixture f;
        f.open(/*attach=*/false);
        const Address level = f.game.records.cookingRecord + 0xC;
        const Address stack = f.game.records.itemStacks[0] + 0xC;
        const Address water = f.game.records.weaponBagPieces[0] + 0x28;
        const Address attack = CharacterAttributeAddress(f.game.records.characterData[0], 16);
        // The fixture reads the simulated memory directly, so it can take these values although
        // the editor is detached. They cover one field each of cooking, items, equipment and
        // attributes.
        const std::array<std::int32_t, 4> before = {f.gameInt(level), f.gameInt(stack),
                                                    f.gameInt(water), f.gameInt(attack)};
        Choose(f.control<QComboBox>("古剑贰物品组合框13"), 0);
        f.control<QPushButton>("古剑贰物品超级按钮1")->click();
        Type(f.control<QLineEdit>("古剑贰烹饪编辑框1"), "9");
        Choose(f.control<QComboBox>("古剑贰属性组合框1"), 0);
        Choose(f.control<QComboBox>("古剑贰属性组合框2"), 0);
        Choose(f.control<QComboBox>("古剑贰装备组合框4"), 0);
        Choose(f.control<QComboBox>("古剑贰装备组合框3"), 0);
        Choose(f.control<QComboBox>("古剑贰升级组合框2"), 0);
        f.control<QPushButton>("古剑贰物品超级按钮3")->click();
        const std::array<std::int32_t, 4> after = {f.gameInt(level), f.gameInt(stack),
                                                   f.gameInt(water), f.gameInt(attack)};
        QCOMPARE(after, before);
        QCOMPARE(f.control<QTableWidget>("古剑贰物品高级表格1")->rowCount(), 0);
    }
};

QTEST_MAIN(PartyPagesTest)
#include "party_pages_test.moc"
