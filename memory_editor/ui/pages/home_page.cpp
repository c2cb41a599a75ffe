/*
 * Keeps the home page in step with two core objects, the home timers and the placed monsters.
 * Nearly every handler passes the user's action to one of them and then calls refresh(), which
 * redraws the widgets from what the core now holds, so the core and not the widgets is the source
 * of the state. Selector handlers listen to activated, which Qt emits for a user's choice and not
 * for setCurrentIndex, so redrawing does not run them again. The page itself remembers just the
 * clicked grid row, which places the floating blueprint and seed selectors.
 */
#include "memory_editor/ui/pages/home_page.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "memory_editor/ui/pages/page_widgets.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// A catalog-derived selector: each entry's text through DisplayText, its value the id.
void SetChoices(const EditorPage& page, QComboBox* box, const std::vector<CatalogChoice>& choices) {
    QStringList texts;
    for (const CatalogChoice& choice : choices) {
        texts << page.gbkText(choice.text);
    }
    FillSelector(box, texts);
    // The id is attached by position, so entry i of the box must be choices[i]; this runs after
    // the fill because item data needs an existing entry.
    for (int i = 0; i < box->count(); ++i) {
        box->setItemData(i, choices[static_cast<std::size_t>(i)].id);
    }
}

// Turns an optional position into a Qt index: an empty one becomes -1, which Qt takes as no
// selection, while position 0 stays 0, the first entry.
int Position(const std::optional<std::size_t>& position) {
    return position ? static_cast<int>(*position) : -1;
}

}  // namespace

// Widgets are laid out and given their first texts before connectTimers() and connectMonsters()
// run, so this setup does not reach the handlers.
HomePage::HomePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      activity(Named<QComboBox>(this, "古剑贰建设组合框1")),
      scope(Named<QComboBox>(this, "古剑贰建设组合框2")),
      plot(Named<QComboBox>(this, "古剑贰建设组合框3")),
      blueprints(Named<QComboBox>(this, "古剑贰建设组合框4")),
      seeds(Named<QComboBox>(this, "古剑贰建设组合框5")),
      timeView(Named<QComboBox>(this, "古剑贰建设组合框6")),
      timeBox(Named<QLineEdit>(this, "古剑贰建设编辑框1")),
      setAll(Named<QPushButton>(this, "古剑贰建设超级按钮1")),
      timeLock(Named<QCheckBox>(this, "古剑贰建设选择框1")),
      grid(Named<QTableWidget>(this, "古剑贰建设高级表格1")),
      monsters(Named<QComboBox>(this, "古剑贰家园怪物组合框1")),
      placed(Named<QListWidget>(this, "古剑贰家园怪物超级列表框1")) {
    auto* selectors = new QHBoxLayout;
    for (QComboBox* box : {activity, plot, timeView, scope}) {
        selectors->addWidget(box, 1);
    }
    auto* times = new QHBoxLayout;
    times->addWidget(timeBox, 1);
    times->addWidget(setAll, 1);
    times->addWidget(timeLock, 1);
    times->addStretch(1);
    grid->setColumnCount(5);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    CompactRows(grid);
    auto* left = new QVBoxLayout;
    left->addLayout(selectors);
    left->addLayout(times);
    left->addWidget(grid, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(monsters);
    right->addWidget(placed, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 1);
    // The two selectors float over the grid's name cells while one is being replaced.
    blueprints->hide();
    seeds->hide();

    entries(activity, {"未知时间", "房屋建设", "厨房升级", "未知时间", "种植作物", "水产养殖",
                       "搜索宝物", "寄售宝物"});
    entries(scope, {"全部项目", "选中项目"});
    entries(timeView, {"剩余时间", "最大时间"});
    headers(grid, {"代码", "名称", "时", "分", "秒"});
    captions({{"古剑贰建设选择框1", "锁定时间"}});
    connectTimers();
    connectMonsters();
}

void HomePage::connectTimers() {
    HomeTimers& timers = core().home.timers;
    // Wraps a core call as a selector handler: run gets the chosen position, then the page is
    // redrawn. The handler outlives this function, so run is captured by value.
    const auto shown = [this](auto&& run) {
        return [this, run](int position) {
            run(static_cast<std::size_t>(position));
            refresh();
        };
    };
    connect(activity, &QComboBox::activated, this,
            shown([&timers](std::size_t p) { timers.SelectActivity(p); }));
    connect(plot, &QComboBox::activated, this,
            shown([&timers](std::size_t p) { timers.SelectPlot(p); }));
    // The position is cast straight to the enum, and refresh() casts it back, so the order of the
    // entries given in the constructor must match the enumerators. The same holds for the scope
    // selector below.
    connect(timeView, &QComboBox::activated, this,
            shown([&timers](std::size_t p) { timers.SelectView(static_cast<HomeTimeView>(p)); }));
    connect(scope, &QComboBox::activated, this,
            shown([&timers](std::size_t p) { timers.SelectScope(static_cast<HomeScope>(p)); }));
    connect(blueprints, &QComboBox::activated, this,
            shown([&timers](std::size_t p) { timers.ChooseBlueprint(p); }));
    connect(seeds, &QComboBox::activated, this,
            shown([&timers](std::size_t p) { timers.ChooseSeed(p); }));

    // Set before the connection below, so the core's own text is not sent back to it as an edit.
    timeBox->setText(GbkToQString(timers.TimeText()));
    connect(timeBox, &QLineEdit::textChanged, this, [this, &timers](const QString& text) {
        timers.SetTimeText(QStringToGbk(text));
        // A value of 0 or less was replaced by "1".
        ShowText(timeBox, GbkToQString(timers.TimeText()));
        setAll->setText(gbkText(timers.SetAllCaption()));
    });
    // The grid shows the times the command wrote.
    connect(setAll, &QPushButton::clicked, this, [this, &timers] {
        timers.SetAllTimes();
        timers.ShowEntries();
        refresh();
    });
    locks().bind(timeLock, timers.TimeLock(), "古剑贰建设时钟1");

    connect(grid, &QTableWidget::cellClicked, this, &HomePage::cellClicked);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &HomePage::cellClicked);
    // The core counts data rows from 1 and columns from 0: typing minutes into the first row calls
    // SetCellText(1, 3, text). The signal also fires for items set by code, which is why
    // showGrid() blocks it. CellEdited() comes second because it takes no arguments and has to
    // find the new text already stored.
    connect(grid, &QTableWidget::cellChanged, this, [this, &timers](int row, int column) {
        timers.SetCellText(static_cast<std::size_t>(row) + 1, static_cast<std::size_t>(column),
                           QStringToGbk(grid->item(row, column)->text()));
        timers.CellEdited();
    });
}

// Serves single and double clicks alike. The core is given a height instead of a bare row, so one
// is computed for the middle of the row: with a header of 24, a row starting at 40 in the viewport
// and a row height of 20, mouseY is 24 + 40 + 10 = 74.
void HomePage::cellClicked(int row, int column) {
    // The row's height in the grid, header included, as the mouse was there.
    const int mouseY = grid->horizontalHeader()->height() + grid->rowViewportPosition(row) +
                       grid->rowHeight(row) / 2;
    // Stored before refresh(), because showChoiceSelectors() reads it to find the cell to cover.
    m_clickedRow = row;
    core().home.timers.CellClicked(static_cast<std::size_t>(row) + 1,
                                   static_cast<std::size_t>(column), mouseY);
    refresh();
}

void HomePage::connectMonsters() {
    PlacedMonsters& placedMonsters = core().home.monsters;
    // Mirrors the list's current row into the core, so the handlers below can ask the core for the
    // selection. Qt reports -1 when no row is current, and that becomes an empty optional.
    connect(placed, &QListWidget::currentRowChanged, this, [&placedMonsters](int row) {
        placedMonsters.selectedRow =
            row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt;
    });
    // Listing the placed monsters (the selector's first entry, or activating the list with no
    // row selected) also empties the output box.
    connect(monsters, &QComboBox::activated, this, [this, &placedMonsters](int position) {
        if (position == 0) {
            placedMonsters.selectorPosition = 0;
            placedMonsters.ShowPlacedMonsters();
        } else {
            // The position is passed on unchanged, still counting the listing entry at 0, so the
            // second entry of the selector calls Replace(1).
            placedMonsters.Replace(static_cast<std::size_t>(position));
        }
        refresh();
    });
    connect(placed, &QListWidget::itemActivated, this, [this, &placedMonsters] {
        if (placedMonsters.selectedRow) {
            placedMonsters.PickEntry();
        } else {
            placedMonsters.ShowPlacedMonsters();
        }
        refresh();
    });
}

// Refills the selectors whose entries come from the core's catalogs. Refilling does not bring back
// a selection; refresh() sets the current entries.
void HomePage::applyOwnTexts() {
    const HomeTimers& timers = core().home.timers;
    SetChoices(*this, blueprints, timers.Blueprints());
    SetChoices(*this, seeds, timers.Seeds());
    SetChoices(*this, monsters, core().home.monsters.Choices());
    setAll->setText(gbkText(timers.SetAllCaption()));
}

// Copies the whole state of both core objects into the widgets and is safe to repeat, since it
// issues no command to the core. The blockers keep currentIndexChanged from reporting these
// changes as choices.
void HomePage::refresh() {
    const HomeTimers& timers = core().home.timers;
    {
        const QSignalBlocker quiet(activity);
        activity->setCurrentIndex(static_cast<int>(timers.Activity()));
    }
    {
        const QSignalBlocker quiet(timeView);
        timeView->setCurrentIndex(static_cast<int>(timers.View()));
    }
    {
        const QSignalBlocker quiet(scope);
        scope->setCurrentIndex(static_cast<int>(timers.Scope()));
    }
    // The plot texts are rebuilt on each refresh, and the selected plot is handed over with them
    // because it refers to the new entries.
    QStringList plots;
    for (const HomePlot& shownPlot : timers.Plots()) {
        plots << gbkText(shownPlot.text);
    }
    FillSelector(plot, plots, static_cast<int>(timers.Plot()));
    plot->setEnabled(timers.PlotSelectorEnabled());
    ShowText(timeBox, GbkToQString(timers.TimeText()));
    setAll->setText(gbkText(timers.SetAllCaption()));
    // The grid comes before the floating selectors, which need its current row count and the item
    // in the name column.
    showGrid();
    showChoiceSelectors();
    showMonsters();
}

void HomePage::showGrid() {
    const std::vector<HomeRow>& rows = core().home.timers.Rows();
    // Without the blocker each setItem would emit cellChanged and send the shown text back to the
    // core as an edit.
    const QSignalBlocker quiet(grid);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const HomeRow& row = rows[static_cast<std::size_t>(r)];
        // The five columns are those set in the constructor, and each row's cells are read in the
        // same order. The table owns the new items and deletes the ones they replace.
        for (int c = 0; c < 5; ++c) {
            // Hours, minutes and seconds are typed in place.
            grid->setItem(r, c, GridCell(gbkText(row.cells[static_cast<std::size_t>(c)]), c >= 2));
        }
    }
}

void HomePage::showChoiceSelectors() {
    const HomeTimers& timers = core().home.timers;
    const int row = m_clickedRow;
    // Both selectors follow the same steps, and each has its own visibility and selection in the
    // core.
    for (auto [box, selector] : {std::pair{blueprints, &timers.BlueprintSelector()},
                                 std::pair{seeds, &timers.SeedSelector()}}) {
        {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(Position(selector->selected));
        }
        // The row is -1 until a cell is clicked, and it can lie past the end once the grid has
        // shrunk: with row 7 clicked and 5 rows now shown, the box is hidden and no missing item
        // is read.
        if (!selector->visible || row < 0 || row >= grid->rowCount()) {
            box->hide();
            continue;
        }
        // visualItemRect answers in viewport coordinates, but the boxes are children of the page,
        // so the corner is mapped before it is used. The width is the cell's, while the height is
        // the box's own hint, since a compact row may be lower than a selector.
        QRect cell = grid->visualItemRect(grid->item(row, 1));
        cell.moveTopLeft(grid->viewport()->mapTo(this, cell.topLeft()));
        box->setGeometry(cell.left(), cell.top(), cell.width(), box->sizeHint().height());
        box->show();
        // The grid is a sibling widget, so the box has to be raised to be drawn above it.
        box->raise();
    }
}

void HomePage::showMonsters() {
    const PlacedMonsters& placedMonsters = core().home.monsters;
    QStringList texts;
    for (const PlacedMonster& monster : placedMonsters.List()) {
        texts << gbkText(monster.text);
    }
    FillList(placed, texts);
    {
        const QSignalBlocker quiet(placed);
        // Set after the list is filled, because a row can be made current only once it exists.
        placed->setCurrentRow(Position(placedMonsters.selectedRow));
    }
    // Before any listing the selector offers its first entry, the listing itself.
    const QSignalBlocker quiet(monsters);
    // Three cases: a stored position is shown as it is; with none stored but monsters listed, the
    // index is -1 and the selector is blank; with neither, it is 0.
    monsters->setCurrentIndex(placedMonsters.selectorPosition || !placedMonsters.List().empty()
                                  ? Position(placedMonsters.selectorPosition)
                                  : 0);
}

}  // namespace tw::memory_pages
