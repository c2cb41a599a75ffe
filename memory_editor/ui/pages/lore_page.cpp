/*
 * Builds a page of three columns and moves data between its widgets and the core's entry list,
 * compendium and maze ratings. The core objects hold the state: a handler passes the user's action
 * to them, and the matching show method then redraws the widgets from what they hold. The redraws
 * block or avoid the signals that would count as user input, so showing a value does not run the
 * action behind it. The constructor needs the count boxes before the layout is built and the
 * widgets filled before they are connected.
 */
#include "memory_editor/ui/pages/lore_page.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "memory_editor/core/battle/battle_tables.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

LorePage::LorePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      entryList(std::make_unique<FlagListControls>(
          this, core().collections.List(CollectionListId::Entries), "古剑贰词条")),
      compendium(Named<QListWidget>(this, "古剑贰图鉴超级列表框1")),
      monsterCandidates(Named<QListWidget>(this, "古剑贰图鉴超级列表框2")),
      monsterFilter(Named<QComboBox>(this, "古剑贰图鉴组合框1")),
      compendiumBulk(Named<QComboBox>(this, "古剑贰图鉴组合框2")),
      recordState(Named<QComboBox>(this, "古剑贰图鉴组合框3")),
      readCompendium(Named<QPushButton>(this, "古剑贰图鉴超级按钮1")),
      mazes(Named<OpeningComboBox>(this, "古剑贰评分组合框1")),
      mazeColumn(Named<QComboBox>(this, "古剑贰评分组合框2")),
      mazeValue(Named<QLineEdit>(this, "古剑贰评分编辑框1")),
      mazeGrid(Named<QTableWidget>(this, "古剑贰评分高级表格1")) {
    // The initializer list leaves these pointers unset, so this loop must run before
    // buildCompendium and connectCompendium use them. Index 0 gets the name ending in 1, index 3
    // the one ending in 4.
    for (int i = 0; i < 4; ++i) {
        countBoxes[i] =
            Named<QLineEdit>(this, ("古剑贰图鉴编辑框" + std::to_string(i + 1)).c_str());
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(entryList->box, 2);
    layout->addWidget(buildCompendium(), 4);
    layout->addWidget(buildMazes(), 3);

    // The position of an entry is what SelectCategory receives, so the order of these texts must
    // match the categories there. The same holds for the next selector and SetRecordState.
    entries(monsterFilter, {"全", "灵", "妖", "鬼", "兽", "人", "仙", "它"});
    entries(recordState,
            {"怪物图鉴选中开启", "怪物图鉴选中关闭", "捕获条件选中开启", "捕获条件全部关闭"});
    monsterFilter->setCurrentIndex(0);
    recordState->setCurrentIndex(0);
    captions({{"古剑贰图鉴超级按钮1", "读取怪物图鉴"}});
    connectCompendium();
    connectMazes();
}

QWidget* LorePage::buildCompendium() {
    auto* column = new QWidget(this);
    auto* layout = new QGridLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(readCompendium, 0, 0);
    layout->addWidget(monsterFilter, 0, 1);
    layout->addWidget(compendiumBulk, 1, 0);
    layout->addWidget(recordState, 1, 1);
    // The selected record's counts, then the counts given to added records and bulk sets.
    layout->addWidget(countBoxes[0], 2, 0);
    layout->addWidget(countBoxes[1], 2, 1);
    layout->addWidget(countBoxes[2], 3, 0);
    layout->addWidget(countBoxes[3], 3, 1);
    compendium->setSelectionMode(QAbstractItemView::ExtendedSelection);
    monsterCandidates->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(compendium, 4, 0);
    layout->addWidget(monsterCandidates, 4, 1);
    // Only the row with the two lists stretches, so spare height goes to them and not to the
    // buttons and boxes above.
    layout->setRowStretch(4, 1);
    return column;
}

QWidget* LorePage::buildMazes() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mazes);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(mazeColumn, 2);
    columnRow->addWidget(mazeValue, 1);
    layout->addLayout(columnRow);
    // Column 0 holds the row name and columns 1 to kMazeColumns hold the values, hence the extra
    // column here and the j - 1 in showMazes.
    mazeGrid->setColumnCount(1 + kMazeColumns);
    mazeGrid->setRowCount(kMazeRows);
    mazeGrid->verticalHeader()->hide();
    mazeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    mazeGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int j = 1; j <= kMazeColumns; ++j) {
        mazeGrid->setColumnWidth(j, 48);
    }
    CompactRows(mazeGrid);
    layout->addWidget(mazeGrid, 1);
    headers(mazeGrid, {"名称", "最大", "当前", "总数?"});
    return column;
}

// Wires the compendium widgets to the core. The lambdas keep a reference to the core's object, so
// it must outlive this page.
void LorePage::connectCompendium() {
    Compendium& family = core().collections.compendium;
    connect(readCompendium, &QPushButton::clicked, this, [this, &family] {
        family.Read();
        showCompendium();
    });
    connect(monsterFilter, &QComboBox::activated, this, [this, &family](int filter) {
        family.SelectCategory(static_cast<std::size_t>(filter));
        showCompendium();
    });
    connect(compendiumBulk, &QComboBox::activated, this, [this, &family](int position) {
        family.Bulk(static_cast<std::size_t>(position));
        showCompendium();
    });
    // The activated signal also comes when the user picks the entry already shown, so the same
    // state can be applied again to another selection.
    connect(recordState, &QComboBox::activated, this, [this, &family](int position) {
        family.SetRecordState(static_cast<std::size_t>(position));
        showCompendium();
    });
    // Keeps the core's selection equal to the list's. No redraw follows, and showCompendium later
    // restores the selection from this copy.
    connect(compendium, &QListWidget::itemSelectionChanged, this,
            [this, &family] { family.SelectRows(SelectedPositions(compendium)); });
    connect(compendium, &QListWidget::itemActivated, this, [this, &family] {
        family.Activate(SelectedPositions(compendium));
        showCompendium();
    });
    // Activating one candidate adds all the selected ones, passed in list order because
    // SelectedPositions sorts by default.
    connect(monsterCandidates, &QListWidget::itemActivated, this, [this, &family] {
        family.AddCandidates(SelectedPositions(monsterCandidates));
        showCompendium();
    });
    // The selected record's counts write the game as they are typed.
    connect(countBoxes[0], &QLineEdit::textEdited, this,
            [&family](const QString& text) { family.EditCaptured(QStringToGbk(text)); });
    connect(countBoxes[1], &QLineEdit::textEdited, this,
            [&family](const QString& text) { family.EditDefeated(QStringToGbk(text)); });
    // The counts for adds and bulk sets are kept; two bulk entries show them.
    countBoxes[2]->setText(GbkToQString(family.boxes.addCaptured));
    countBoxes[3]->setText(GbkToQString(family.boxes.addDefeated));
    // Connected after the first fill, so that fill does not run the handler. The redraw reaches
    // this box again, but ShowText leaves it alone once its text equals the stored one, which ends
    // the loop.
    connect(countBoxes[2], &QLineEdit::textChanged, this, [this, &family](const QString& text) {
        family.boxes.addCaptured = QStringToGbk(text);
        showCompendium();
    });
    connect(countBoxes[3], &QLineEdit::textChanged, this, [this, &family](const QString& text) {
        family.boxes.addDefeated = QStringToGbk(text);
        showCompendium();
    });
}

// Wires the maze selector, the column setter and the grid to the core. A choice or a cell edit
// ends with commandDone, while opening the selector or typing the column value only redraws.
void LorePage::connectMazes() {
    MazeRatings& family = core().mazeRatings;
    // Runs before the popup shows, so the list that opens already has the names rebuilt by
    // OpenMazeSelector.
    connect(mazes, &OpeningComboBox::opening, this, [this, &family] {
        family.OpenMazeSelector();
        showMazes();
    });
    connect(mazes, &QComboBox::activated, this, [this, &family](int index) {
        family.SelectMaze(index);
        showMazes();
        Q_EMIT commandDone();
    });
    connect(mazeColumn, &QComboBox::activated, this, [this, &family](int item) {
        family.SetMazeColumn(item);
        showMazes();
        Q_EMIT commandDone();
    });
    connect(mazeValue, &QLineEdit::textChanged, this, [this, &family](const QString& text) {
        family.SetColumnValue(QStringToGbk(text));
        showMazes();
    });
    mazeValue->setText(GbkToQString(family.columnValue));
    // Setting a text equal to the one in the box emits no textChanged, for example when both are
    // empty, so the value is also handed over directly.
    family.SetColumnValue(family.columnValue);
    // The core counts rows from 1, so grid row 0 is passed as 1. The column needs no shift because
    // column 0 is the name and the first value is already column 1.
    connect(mazeGrid, &QTableWidget::currentCellChanged, this,
            [&family](int row, int column) { family.RememberMazeCell(row + 1, column); });
    // This signal comes for changes made by code as well as by the user. It means an edit here
    // only because showMazes blocks the grid's signals while it fills the cells.
    connect(mazeGrid, &QTableWidget::cellChanged, this, [this, &family](int row, int column) {
        family.WriteMazeCell(row + 1, column, QStringToGbk(mazeGrid->item(row, column)->text()));
        Q_EMIT commandDone();
    });
}

// List and selector texts are converted while the widgets are filled, so applying texts means
// filling them again.
void LorePage::applyOwnTexts() {
    entryList->applyTexts();
    showCompendium();
    showMazes();
}

void LorePage::refresh() {
    entryList->refresh();
    showCompendium();
    showMazes();
}

// Redraws all compendium widgets from the core's state without reading the game itself. It is
// called after each command because one action can change the records, the candidates and the
// captions together.
void LorePage::showCompendium() {
    const Compendium& family = core().collections.compendium;
    QStringList bulkTexts;
    for (const std::string& caption : family.BulkCaptions()) {
        bulkTexts << gbkText(caption);
    }
    // A choice beyond the last caption leaves the selector with nothing chosen.
    FillSelector(compendiumBulk, bulkTexts, static_cast<int>(family.BulkChoice()));

    QStringList records;
    for (const CompendiumRecord& record : family.Records()) {
        records << gbkText(record.text);
    }
    FillList(compendium, records);
    {
        // Without the blocker, clearing would report an empty selection to SelectRows and change
        // the very rows this loop is about to restore.
        const QSignalBlocker quiet(compendium);
        compendium->clearSelection();
        for (const std::size_t row : family.SelectedRows()) {
            // A remembered row past the end of the list has no item and is skipped. Each hit
            // scrolls, so the last selected row ends up in view.
            if (QListWidgetItem* item = compendium->item(static_cast<int>(row))) {
                item->setSelected(true);
                compendium->scrollToItem(item);
            }
        }
    }
    QStringList candidates;
    for (const CatalogChoice& candidate : family.Candidates()) {
        candidates << gbkText(candidate.text);
    }
    FillList(monsterCandidates, candidates);
    // Setting text from code emits no textEdited, so showing these two counts does not write them
    // back to the game.
    ShowText(countBoxes[0], GbkToQString(family.boxes.captured));
    ShowText(countBoxes[1], GbkToQString(family.boxes.defeated));
    ShowText(countBoxes[2], GbkToQString(family.boxes.addCaptured));
    ShowText(countBoxes[3], GbkToQString(family.boxes.addDefeated));
}

void LorePage::showMazes() {
    const MazeRatings& family = core().mazeRatings;
    QStringList names;
    for (const SelectorEntry& maze : family.Mazes()) {
        names << gbkText(maze.text);
    }
    FillSelector(mazes, names, family.SelectedMaze());
    QStringList items;
    for (const std::string& item : family.ColumnItems()) {
        items << gbkText(item);
    }
    // No position is passed, so the current one is kept, or the first entry is shown when the
    // selector was empty.
    FillSelector(mazeColumn, items);
    ShowText(mazeValue, GbkToQString(family.columnValue));

    // Stays in force to the end of the method. Without it each new item would raise cellChanged
    // and be written to the game as an edit.
    const QSignalBlocker quiet(mazeGrid);
    for (int i = 0; i < kMazeRows; ++i) {
        mazeGrid->setItem(i, 0, GridCell(gbkText(MazeRowLabels()[static_cast<std::size_t>(i)])));
        for (int j = 1; j <= kMazeColumns; ++j) {
            // Grid column 1 shows value 0 of the row and column 3 shows value 2, since the name
            // column has no counterpart in Cells().
            const std::string& cell =
                family.Cells()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - 1)];
            mazeGrid->setItem(i, j, GridCell(gbkText(cell), /*editable=*/true));
        }
    }
    mazeGrid->setEnabled(family.GridEnabled());
}

}  // namespace tw::memory_pages
