/*
 * Builds the battle page, with its attribute grid, value locks, item cooldown list and list of
 * candidates to add. User actions go to the core's battle values or item cooldowns, and battle
 * commands then pass through commandRan(), which redraws the page and emits commandDone. Typed
 * target values are stored in the core as they change. Start texts are set before the signals are
 * connected, and redraws of the grid and the cooldown list block their signals, so shown state
 * does not come back as input. The core counts grid rows, locks and cooldown entries from 1.
 */
#include "memory_editor/ui/pages/battle_page.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "memory_editor/core/battle/battle_values.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// The item cooldown check list's entries, slots 1-12 in order.
constexpr std::array<const char*, kCooldownEntries> kCooldownTexts = {
    "【攻击】伤害", "【攻击】妨碍", "【攻击】减益", "【辅助】增益", "【恢复】精",   "【恢复】精神",
    "【恢复】神",   "【恢复】复活", "【辅助】特效", "【辅助】解咒", "【攻击】连击", "【攻击】战意"};

// Which lock reads which target box ("古剑贰战斗编辑框N"); locks 4-6 restore from the game.
constexpr std::array<int, 8> kLockTargetBox = {1, 2, 3, 0, 0, 0, 4, 5};

std::string Numbered(const char* utf8, int n) {
    return std::string(utf8) + std::to_string(n);
}

}  // namespace

// Widgets are made first, then placed by the three column builders, then connected. showCaptions()
// comes last and takes the lock, view and button texts from the core, so they are not in the
// captions table here.
BattlePage::BattlePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      fighters(Named<OpeningComboBox>(this, "古剑贰战斗组合框1")),
      views(Named<QComboBox>(this, "古剑贰战斗组合框2")),
      bulk(Named<QComboBox>(this, "古剑贰战斗组合框3")),
      grid(Named<QTableWidget>(this, "古剑贰战斗高级表格1")),
      lootCount(Named<QLineEdit>(this, "古剑贰战斗编辑框6")),
      bulkValue(Named<QLineEdit>(this, "古剑贰战斗编辑框100")),
      addAll(Named<QPushButton>(this, "古剑贰战斗超级按钮1")),
      candidates(Named<QListWidget>(this, "古剑贰战斗超级列表框1")),
      cooldownEntries(Named<QListWidget>(this, "古剑贰物品CD选择列表框1")),
      cooldownSlot(Named<QLineEdit>(this, "古剑贰物品CD编辑框1")),
      cooldownTarget(Named<QLineEdit>(this, "古剑贰物品CD编辑框2")),
      spiritTarget(Named<QLineEdit>(this, "古剑贰物品CD编辑框3")),
      cooldownLock(Named<QCheckBox>(this, "古剑贰物品CD选择框1")) {
    for (int i = 0; i < 8; ++i) {
        lockBoxes[i] = Named<QCheckBox>(this, Numbered("古剑贰战斗选择框", i + 1).c_str());
    }
    // Eight locks share five target boxes, because three locks take no typed target.
    for (int i = 0; i < 5; ++i) {
        lockTargets[i] = Named<QLineEdit>(this, Numbered("古剑贰战斗编辑框", i + 1).c_str());
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildBattleColumn(), 3);
    layout->addWidget(buildLockColumn(), 2);
    layout->addWidget(buildListColumn(), 2);

    headers(grid, {"", "名称", "数值"});
    captions({{"古剑贰物品CD选择框1", "锁定选中CD"}});
    connectBattle();
    connectCooldowns();
    showCaptions();
}

QWidget* BattlePage::buildBattleColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* selectors = new QHBoxLayout;
    selectors->addWidget(views, 1);
    selectors->addWidget(fighters, 1);
    layout->addLayout(selectors);
    auto* bulkRow = new QHBoxLayout;
    bulkRow->addWidget(bulk, 2);
    bulkRow->addWidget(bulkValue, 1);
    layout->addLayout(bulkRow);
    // The columns must exist before a resize mode is set for column 1, as Qt expects a valid
    // section there.
    grid->setColumnCount(3);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnWidth(0, 36);
    CompactRows(grid);
    layout->addWidget(grid, 1);
    return column;
}

QWidget* BattlePage::buildLockColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* locks = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        locks->addWidget(lockBoxes[i], i, 0);
        // The table counts boxes from 1 and uses 0 for no box. Lock 7, i = 6, has entry 4 and gets
        // lockTargets[3] at its side; lock 4, i = 3, has entry 0 and its second cell stays empty.
        if (kLockTargetBox[i] > 0) {
            locks->addWidget(lockTargets[kLockTargetBox[i] - 1], i, 1);
        }
    }
    locks->setColumnStretch(0, 1);
    layout->addLayout(locks);
    // The cooldown lock's targets: slots 1-10 are lowered to the first, the spirit raised to
    // the second.
    cooldownEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(cooldownEntries, 1);
    auto* cooldowns = new QGridLayout;
    cooldowns->addWidget(cooldownSlot, 0, 0, 1, 2);
    cooldowns->addWidget(cooldownTarget, 1, 0);
    cooldowns->addWidget(spiritTarget, 1, 1);
    cooldowns->addWidget(cooldownLock, 2, 0, 1, 2);
    layout->addLayout(cooldowns);
    return column;
}

QWidget* BattlePage::buildListColumn() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addAll, 2);
    addRow->addWidget(lootCount, 1);
    layout->addLayout(addRow);
    // Several candidates can be picked at once; activating one of them adds the whole selection.
    candidates->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(candidates, 1);
    return column;
}

// Connects the battle widgets and the eight locks. The handlers hold a reference to the core's
// battle values, which therefore have to outlive the connections.
void BattlePage::connectBattle() {
    BattleValues& battle = core().battleValues;
    const BattleBoxes& boxes = battle.boxes;
    for (int i = 0; i < 5; ++i) {
        // These boxes listen to textChanged, which setText() raises too, so they are filled before
        // any handler is connected.
        lockTargets[i]->setText(GbkToQString(boxes.lockTargets[i]));
    }
    lootCount->setText(GbkToQString(boxes.lootCount));
    bulkValue->setText(GbkToQString(boxes.bulkValue));

    connect(views, &QComboBox::activated, this, [this, &battle](int view) {
        battle.ShowBattleView(view);
        commandRan();
    });
    connect(fighters, &QComboBox::activated, this, [this, &battle](int index) {
        battle.SelectFighter(index);
        commandRan();
    });
    // Opening the fighter selector can change the view as well, so the view selector, the fighters
    // and the grid are brought up to date. This is not treated as a command: commandDone is not
    // emitted and the rest of the page stays as it is.
    connect(fighters, &OpeningComboBox::opening, this, [this, &battle] {
        battle.OpenFighterSelector();
        views->setCurrentIndex(battle.View());
        showFighters();
        showGrid();
    });
    connect(bulk, &QComboBox::activated, this, [this, &battle](int item) {
        battle.BulkAttributeSet(item);
        // The grid shows the values just written (views 0-2 only take a bulk set).
        if (battle.View() <= kRatingView && InBattle(core().session)) {
            // Has to come before commandRan(), whose redraw copies the rows the core already holds
            // and does not read the game's values itself.
            battle.ShowBattleView(battle.View());
        }
        commandRan();
    });
    connect(addAll, &QPushButton::clicked, this, [this, &battle] {
        battle.AddAllCandidates();
        commandRan();
    });
    connect(candidates, &QListWidget::itemActivated, this, [this, &battle] {
        // Added in the order the user selected them.
        std::vector<int> chosen;
        // The positions are collected before AddSelectedCandidates() and the redraw, because
        // refilling the list may drop the selection they come from.
        for (const std::size_t row : SelectedPositions(candidates, SelectionOrder::Selected)) {
            chosen.push_back(static_cast<int>(row));
        }
        battle.AddSelectedCandidates(chosen);
        commandRan();
        // A candidate the list already held: its row is shown selected instead.
        const int held = battle.SelectedGridRow();
        // Rows count from 1 here, so held = 3 selects grid row 2. A value below 1 or beyond the
        // last row selects nothing.
        if (held >= 1 && held <= grid->rowCount()) {
            // Without this, setCurrentCell() would raise currentCellChanged and be remembered as a
            // cell the user had chosen.
            const QSignalBlocker quiet(grid);
            grid->setCurrentCell(held - 1, 1);
        }
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this, &battle](int row, int column) {
        // Qt reports -1 when the grid has no current cell; there is nothing to remember then.
        if (row < 0 || column < 0) {
            return;
        }
        const QTableWidgetItem* cell = grid->item(row, column);
        // The row is shifted to the core's count, the column is passed as it is.
        battle.RememberBattleCell(row + 1, column);
        // An empty cell showed the view again.
        if (cell == nullptr || cell->text().isEmpty()) {
            // Filling the grid replaces its items and deletes the old ones, so the cell pointer
            // above must not be used after this call.
            showGrid();
            showFighters();
        }
    });
    // showGrid() blocks this signal while it sets its items. Otherwise a redraw would write each
    // shown value to the game and start the next redraw from within itself.
    connect(grid, &QTableWidget::cellChanged, this, [this, &battle](int row, int column) {
        battle.WriteBattleCell(row + 1, column, QStringToGbk(grid->item(row, column)->text()));
        commandRan();
    });

    for (int i = 0; i < 8; ++i) {
        // Box i belongs to lock i + 1, and the name passed with it carries the same number: i = 0
        // gives lock 1.
        locks().bind(lockBoxes[i], battle.BattleLock(i + 1),
                     Numbered("古剑贰战斗时钟", i + 1).c_str());
    }
    // The targets are read again at every tick; the first one also names its lock.
    connect(lockTargets[0], &QLineEdit::textChanged, this, [this, &battle](const QString& text) {
        battle.SetFirstLockTarget(QStringToGbk(text));
        showCaptions();
    });
    // Starts at 1 because the first target has its own handler above. The index is captured by
    // value, since the loop is over when the handler runs.
    for (int i = 1; i < 5; ++i) {
        connect(lockTargets[i], &QLineEdit::textChanged, this, [&battle, i](const QString& text) {
            battle.boxes.lockTargets[i] = QStringToGbk(text);
        });
    }
    connect(lootCount, &QLineEdit::textChanged, this,
            [&battle](const QString& text) { battle.boxes.lootCount = QStringToGbk(text); });
    // The bulk value goes through a setter and not straight into the box field, after which the
    // captions are fetched again for the bulk selector and the button.
    connect(bulkValue, &QLineEdit::textChanged, this, [this, &battle](const QString& text) {
        battle.SetBulkValue(QStringToGbk(text));
        showCaptions();
    });
}

// Fills the cooldown list with unchecked entries and connects it. The entries have no text yet;
// applyOwnTexts() supplies it and relies on all of them existing.
void BattlePage::connectCooldowns() {
    ItemCooldowns& cooldowns = core().items.cooldowns;
    for (std::size_t k = 0; k < kCooldownEntries; ++k) {
        auto* entry = new QListWidgetItem(cooldownEntries);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // A list item is drawn with a check box once it has a check state, so the state is set
        // even though it is unchecked.
        entry->setCheckState(Qt::Unchecked);
    }
    cooldownTarget->setText(GbkToQString(cooldowns.boxes.cooldown));
    spiritTarget->setText(GbkToQString(cooldowns.boxes.spirit));

    connect(cooldownEntries, &QListWidget::itemChanged, this,
            [this, &cooldowns](QListWidgetItem* entry) {
                const auto k = static_cast<std::size_t>(cooldownEntries->row(entry));
                // Relies on the list's rows standing in the same order as the ticked array. at()
                // throws for a position outside it.
                cooldowns.boxes.ticked.at(k) = entry->checkState() == Qt::Checked;
            });
    connect(cooldownEntries, &QListWidget::currentRowChanged, this, [this, &cooldowns](int row) {
        // The row is -1 when the list has no current entry; the check also keeps the cast below
        // from turning it into a huge index.
        if (row < 0) {
            return;
        }
        cooldowns.ChooseEntry(static_cast<std::size_t>(row) + 1);
        ShowText(cooldownSlot, GbkToQString(cooldowns.boxes.slot));
    });
    // The slot box writes the game when the user types; showing a slot is no edit.
    connect(cooldownSlot, &QLineEdit::textEdited, this, [this, &cooldowns](const QString& text) {
        cooldowns.SlotBoxChanged(QStringToGbk(text));
        // Without the blocker the new row would raise currentRowChanged, whose handler chooses the
        // entry again and rewrites the slot box while the user is typing in it.
        const QSignalBlocker quiet(cooldownEntries);
        // The cast precedes the subtraction, so a chosen entry of 0 gives row -1, which means no
        // current row, and entry 1 gives row 0.
        cooldownEntries->setCurrentRow(static_cast<int>(cooldowns.ChosenEntry()) - 1);
    });
    connect(cooldownTarget, &QLineEdit::textChanged, this,
            [&cooldowns](const QString& text) { cooldowns.boxes.cooldown = QStringToGbk(text); });
    connect(spiritTarget, &QLineEdit::textChanged, this,
            [&cooldowns](const QString& text) { cooldowns.boxes.spirit = QStringToGbk(text); });
    locks().bind(cooldownLock, cooldowns.CooldownLock(), "古剑贰物品CD时钟1");
}

void BattlePage::applyOwnTexts() {
    showCaptions();
    for (std::size_t k = 0; k < kCooldownEntries; ++k) {
        // setText() raises itemChanged just as a tick does, so without this the handler would
        // store check states during a change of texts.
        const QSignalBlocker quiet(cooldownEntries);
        cooldownEntries->item(static_cast<int>(k))->setText(text(kCooldownTexts[k]));
    }
}

// Copies the captions the core composes into the locks, the selectors and the add button. It runs
// again whenever the first lock target or the bulk value changes, as well as on a full redraw.
void BattlePage::showCaptions() {
    const BattleCaptions& shown = core().battleValues.Captions();
    for (int i = 0; i < 8; ++i) {
        lockBoxes[i]->setText(gbkText(shown.locks[i]));
    }
    QStringList viewNames;
    for (const std::string& name : shown.views) {
        viewNames << gbkText(name);
    }
    // The view is passed along so the selector still shows the current one after its entries are
    // replaced.
    FillSelector(views, viewNames, core().battleValues.View());
    FillSelector(bulk, {gbkText(shown.bulkItems[0]), gbkText(shown.bulkItems[1])});
    addAll->setText(gbkText(shown.addButton));
}

// Shows the core's state in all parts of the page without giving the core a command.
void BattlePage::refresh() {
    const BattleBoxes& boxes = core().battleValues.boxes;
    for (int i = 0; i < 5; ++i) {
        ShowText(lockTargets[i], GbkToQString(boxes.lockTargets[i]));
    }
    ShowText(lootCount, GbkToQString(boxes.lootCount));
    ShowText(bulkValue, GbkToQString(boxes.bulkValue));
    showCaptions();
    showFighters();
    showGrid();
    showCandidates();
    showCooldowns();
}

void BattlePage::showFighters() {
    const BattleValues& battle = core().battleValues;
    QStringList names;
    for (const SelectorEntry& fighter : battle.Fighters()) {
        names << gbkText(fighter.text);
    }
    FillSelector(fighters, names, battle.SelectedFighter());
}

// Rebuilds the grid from the rows the core holds, whose number depends on the view. The old items
// are replaced, so pointers to them do not survive the call.
void BattlePage::showGrid() {
    const BattleValues& battle = core().battleValues;
    const std::vector<BattleGridRow>& rows = battle.Grid();
    const QSignalBlocker quiet(grid);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const BattleGridRow& row = rows[static_cast<std::size_t>(r)];
        grid->setItem(r, 0, GridCell(gbkText(row.marker)));
        grid->setItem(r, 1, GridCell(gbkText(row.name)));
        // The value is the column meant for typing; an edit there reaches WriteBattleCell()
        // through cellChanged.
        grid->setItem(r, 2, GridCell(gbkText(row.value), /*editable=*/true));
    }
}

void BattlePage::showCandidates() {
    QStringList names;
    for (const SelectorEntry& candidate : core().battleValues.Candidates()) {
        names << gbkText(candidate.text);
    }
    FillList(candidates, names);
}

void BattlePage::showCooldowns() {
    const ItemCooldowns& cooldowns = core().items.cooldowns;
    // Covers both the ticks and the current row below. Unblocked, the first would be stored again
    // and the second would choose an entry in the core.
    const QSignalBlocker quiet(cooldownEntries);
    for (std::size_t k = 0; k < kCooldownEntries; ++k) {
        cooldownEntries->item(static_cast<int>(k))
            ->setCheckState(cooldowns.boxes.ticked[k] ? Qt::Checked : Qt::Unchecked);
    }
    cooldownEntries->setCurrentRow(static_cast<int>(cooldowns.ChosenEntry()) - 1);
    ShowText(cooldownSlot, GbkToQString(cooldowns.boxes.slot));
    ShowText(cooldownTarget, GbkToQString(cooldowns.boxes.cooldown));
    ShowText(spiritTarget, GbkToQString(cooldowns.boxes.spirit));
}

// The page is brought up to date before the signal goes out, so listeners find it already showing
// the command's result.
void BattlePage::commandRan() {
    refresh();
    Q_EMIT commandDone();
}

}  // namespace tw::memory_pages
