/*
 * Shows the core's data table viewer as a tree of tables and rows, a grid, and boxes for the load
 * and dump parameters. The viewer holds the state and the page mirrors it in widgets: a chosen
 * node goes to SelectNode, and refresh then brings tree, selection, grid and boxes up to date, in
 * that order because the selection needs its nodes. Changes the page itself makes to the tree and
 * the tick box block signals, so they are not taken for user input. Row nodes are made only when a
 * table is opened or selected.
 */
#include "memory_editor/ui/pages/table_page.hpp"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "memory_editor/ui/pages/gbk_boxes.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// A tree node keeps its table (0-based) and row (0 for the table's own node).
constexpr int kTableRole = Qt::UserRole;
constexpr int kRowRole = Qt::UserRole + 1;

// Reads back the two roles that showTree and rowNodes store. The third table's own node gives {2,
// 0}, and its fifth row gives {2, 5}: tables count from 0, rows from 1.
TableTreeNode NodeOf(const QTreeWidgetItem* item) {
    return {static_cast<std::size_t>(item->data(0, kTableRole).toULongLong()),
            item->data(0, kRowRole).toUInt()};
}

std::optional<std::filesystem::path> ChooseWithDialog(QWidget* parent, const QString& folder) {
    const QString chosen = QFileDialog::getOpenFileName(
        parent, QStringLiteral("data.table"), folder.isEmpty() ? QStringLiteral(".") : folder,
        QStringLiteral("data.table (data.table)"));
    // Qt returns an empty string when the dialog is cancelled.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    // Going through UTF-16 keeps Chinese folder names intact whatever the narrow encoding of the
    // system is.
    return std::filesystem::path(chosen.toStdU16String());
}

}  // namespace

TablePage::TablePage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      m_tree(Named<QTreeWidget>(this, "古剑贰table树型框1")),
      m_grid(Named<QTableWidget>(this, "古剑贰table高级表格1")),
      m_allText(Named<QCheckBox>(this, "古剑贰table选择框1")),
      m_chooseFile([this](const QString& folder) { return ChooseWithDialog(this, folder); }) {
    // The widget names count from 1 and the array from 0, so "编辑框6" is m_boxes[5], the first field
    // number.
    for (int i = 1; i <= 10; ++i) {
        m_boxes[static_cast<std::size_t>(i - 1)] =
            Named<QLineEdit>(this, QString::fromUtf8("古剑贰table编辑框") + QString::number(i));
    }
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(220);
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CompactRows(m_grid);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tree, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_grid, 1);
    // buildControls places m_boxes and m_allText in its layout, so both must exist before this
    // call.
    right->addWidget(buildControls());
    layout->addLayout(right, 3);

    // Every box but the offset holds a parameter; the window sets the kept ones by name.
    DataTableBoxes& boxes = core().dataTable.boxes;
    // The order pairs each string with the box of the same index, and showBoxes repeats it.
    // Changing one list alone would show a value in the wrong box.
    std::array<std::string*, 10> fields = {&boxes.filePath,        &boxes.offset,
                                           &boxes.rowHeightUnit,   &boxes.dumpPath,
                                           &boxes.separator,       &boxes.fieldNumbers[0],
                                           &boxes.fieldNumbers[1], &boxes.fieldNumbers[2],
                                           &boxes.fieldNumbers[3], &boxes.fieldNumbers[4]};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        ShowGbk(m_boxes[i], *fields[i]);
        if (i != 1) {
            KeepInField(m_boxes[i], *fields[i]);
        }
    }
    m_boxes[1]->setReadOnly(true);
    // The window sets the box from the settings file; a click is stored by the window.
    m_allText->setChecked(boxes.allText);
    // toggled also fires when code sets the box, so a value set by the window reaches the core
    // too. clicked fires for the user alone, which keeps optionClicked from being sent for such a
    // change.
    connect(m_allText, &QCheckBox::toggled, this,
            [this](bool ticked) { core().dataTable.boxes.allText = ticked; });
    connect(m_allText, &QCheckBox::clicked, this, &TablePage::optionClicked);

    // For an item that is not a top-level node the index is -1, and rowNodes then returns without
    // adding anything.
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { rowNodes(m_tree->indexOfTopLevelItem(item)); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Qt passes null when no item is current any more; there is then no node to select.
        if (item != nullptr) {
            core().dataTable.SelectNode(NodeOf(item));
            refresh();
        }
    });

    captions({{"古剑贰table超级按钮1", "读取table文件"},
              {"古剑贰table超级按钮2", "开始输出"},
              {"古剑贰table选择框1", "输出全部文本"},
              {"古剑贰table标签1", "偏移"},
              {"古剑贰table标签2", "行高"},
              {"古剑贰table标签3", "分隔符"}});
}

QWidget* TablePage::buildControls() {
    auto* controls = new QWidget(this);
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* load = Named<QPushButton>(this, "古剑贰table超级按钮1");
    auto* dump = Named<QPushButton>(this, "古剑贰table超级按钮2");
    auto* presets = Named<QComboBox>(this, "古剑贰table组合框1");

    grid->addWidget(load, 0, 0);
    grid->addWidget(m_boxes[0], 0, 1, 1, 5);
    grid->addWidget(Named<QLabel>(this, "古剑贰table标签1"), 1, 0);
    grid->addWidget(m_boxes[1], 1, 1, 1, 2);
    grid->addWidget(Named<QLabel>(this, "古剑贰table标签2"), 1, 3);
    grid->addWidget(m_boxes[2], 1, 4);
    grid->addWidget(dump, 2, 0);
    grid->addWidget(m_boxes[3], 2, 1, 1, 2);
    grid->addWidget(Named<QLabel>(this, "古剑贰table标签3"), 2, 3);
    grid->addWidget(m_boxes[4], 2, 4);
    grid->addWidget(m_allText, 2, 5);
    grid->addWidget(presets, 3, 0);
    // Boxes 5 to 9, the field numbers, fill columns 1 to 5 beside the preset selector.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(m_boxes[static_cast<std::size_t>(i + 5)], 3, i + 1);
    }
    for (int column = 1; column <= 5; ++column) {
        grid->setColumnStretch(column, 1);
    }

    // The selector's entries in the order of FieldPreset.
    entries(presets, {"怪物编号", "装备编号", "技能编号", "成就编号", "地图编号", "侠义编号"});
    // activated comes from a user's choice and not from filling the list by code, so a change of
    // the entries does not overwrite typed field numbers. The index is cast straight to
    // FieldPreset, which ties the entry order to the enum.
    connect(presets, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(kFieldPresetCount)) {
            core().dataTable.ChooseFieldPreset(static_cast<FieldPreset>(index));
            showBoxes();
        }
    });
    connect(load, &QPushButton::clicked, this, &TablePage::load);
    connect(dump, &QPushButton::clicked, this, [this] {
        core().dataTable.WriteTableDump();
        showBoxes();
    });
    return controls;
}

// chosen stays empty both when the tree already has entries and when the user cancels. The viewer
// is called in either case and decides what follows, and the page is refreshed afterwards.
void TablePage::load() {
    DataTableViewer& viewer = core().dataTable;
    std::optional<std::filesystem::path> chosen;
    // A second file cannot be read while the tree holds the first.
    if (viewer.Tree().Empty()) {
        chosen = m_chooseFile(GbkToQString(viewer.boxes.filePath));
    }
    viewer.LoadDataTableFile(chosen);
    refresh();
}

void TablePage::showTree() {
    const DataTableViewer& viewer = core().dataTable;
    const auto& entries = viewer.Tree().Entries();
    const int tables = static_cast<int>(entries.size());
    // Nodes are rebuilt only when the number of tables differs, so a refresh keeps opened tables
    // open and the current item in place.
    if (m_tree->topLevelItemCount() != tables) {
        // clear() drops the current item; with signals on, that would run the currentItemChanged
        // handler in the middle of the rebuild.
        const QSignalBlocker quiet(m_tree);
        m_tree->clear();
        for (int table = 0; table < tables; ++table) {
            auto* node = new QTreeWidgetItem(m_tree);
            node->setData(0, kTableRole, table);
            node->setData(0, kRowRole, 0u);
            // The node has no children yet, so without this policy it would show no arrow and the
            // user could not open it to have its rows made.
            if (entries[static_cast<std::size_t>(table)].block.rowCount > 0) {
                node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            }
        }
    }
    // The table nodes' names follow the script and "显示内置名称".
    for (int table = 0; table < tables; ++table) {
        const QString name = GbkToQString(viewer.NodeText(static_cast<std::size_t>(table)));
        // Only names that differ are set, which spares the tree needless repaints on each refresh.
        if (m_tree->topLevelItem(table)->text(0) != name) {
            m_tree->topLevelItem(table)->setText(0, name);
        }
    }
}

// Makes a table's row nodes the first time they are needed and returns the table's node, or null
// for an index outside the tree or the viewer's entries. Later calls find children present and add
// nothing, so both opening a table and selecting one of its rows may call it.
QTreeWidgetItem* TablePage::rowNodes(int table) {
    QTreeWidgetItem* node = m_tree->topLevelItem(table);
    const auto& entries = core().dataTable.Tree().Entries();
    if (node == nullptr || table < 0 || static_cast<std::size_t>(table) >= entries.size()) {
        return nullptr;
    }
    const std::uint32_t rows = entries[static_cast<std::size_t>(table)].block.rowCount;
    if (node->childCount() == 0 && rows > 0) {
        const QSignalBlocker quiet(m_tree);
        QList<QTreeWidgetItem*> children;
        children.reserve(static_cast<qsizetype>(rows));
        for (std::uint32_t row = 1; row <= rows; ++row) {
            auto* child = new QTreeWidgetItem({QString::number(row)});
            child->setData(0, kTableRole, table);
            child->setData(0, kRowRole, row);
            children.append(child);
        }
        // Adding the children in one call lets the tree update once instead of once per row.
        node->addChildren(children);
    }
    return node;
}

// Moves the tree's current item to the viewer's selection. rowNodes comes first because the
// selected row may belong to a table that was never opened. Row 5 is child 4, while row 0 stands
// for the table node itself.
void TablePage::selectShownNode() {
    const std::optional<TableTreeNode>& selected = core().dataTable.Selected();
    if (!selected) {
        return;
    }
    QTreeWidgetItem* node = rowNodes(static_cast<int>(selected->table));
    if (node == nullptr) {
        return;
    }
    QTreeWidgetItem* shown =
        selected->row == 0 ? node : node->child(static_cast<int>(selected->row) - 1);
    if (shown != nullptr && m_tree->currentItem() != shown) {
        // Without the block, setting the current item would call SelectNode and refresh again from
        // inside refresh.
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(shown);
    }
}

void TablePage::showGrid() {
    const RecordGrid& grid = core().dataTable.Grid();
    // A rebuild would discard the user's column widths, scroll position and selection, so equal
    // content returns early.
    if (grid.cells == m_shownCells && grid.rowHeights == m_shownHeights) {
        return;
    }
    m_shownCells = grid.cells;
    m_shownHeights = grid.rowHeights;
    const QSignalBlocker quiet(m_grid);
    m_grid->clear();
    m_grid->setColumnCount(static_cast<int>(grid.columnCount));
    // The header takes one of the cell rows: 4 rows of cells give 3 grid rows, and cell row 1
    // lands in grid row 0.
    m_grid->setRowCount(grid.cells.empty() ? 0 : static_cast<int>(grid.cells.size()) - 1);
    // Grid row 0 is the header, already in the display script.
    QStringList header;
    for (std::size_t column = 0; column < grid.columnCount; ++column) {
        header << GbkToQString(grid.Cell(0, column));
    }
    m_grid->setHorizontalHeaderLabels(header);
    for (std::size_t row = 1; row < grid.cells.size(); ++row) {
        const int at = static_cast<int>(row) - 1;
        for (std::size_t column = 0; column < grid.cells[row].size(); ++column) {
            m_grid->setItem(at, static_cast<int>(column),
                            GridCell(GbkToQString(grid.cells[row][column])));
        }
        // A missing or non-positive height falls back to the default. It is set explicitly because
        // a row kept from the previous grid would otherwise keep its old height.
        const std::int32_t height = row < grid.rowHeights.size() ? grid.rowHeights[row] : 0;
        m_grid->setRowHeight(at,
                             height > 0 ? height : m_grid->verticalHeader()->defaultSectionSize());
    }
    if (grid.wideValueColumn) {
        m_grid->setColumnWidth(1, kWideValueColumn);
    }
}

void TablePage::showBoxes() {
    const DataTableBoxes& boxes = core().dataTable.boxes;
    const std::array<const std::string*, 10> fields = {
        &boxes.filePath,        &boxes.offset,          &boxes.rowHeightUnit,
        &boxes.dumpPath,        &boxes.separator,       &boxes.fieldNumbers[0],
        &boxes.fieldNumbers[1], &boxes.fieldNumbers[2], &boxes.fieldNumbers[3],
        &boxes.fieldNumbers[4]};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        ShowGbk(m_boxes[i], *fields[i]);
    }
    // Blocked so that showing the stored value does not write it back through the toggled handler.
    const QSignalBlocker quiet(m_allText);
    m_allText->setChecked(boxes.allText);
}

void TablePage::applyOwnTexts() {
    showTree();
    showGrid();
}

void TablePage::refresh() {
    showTree();
    selectShownNode();
    showGrid();
    showBoxes();
}

}  // namespace tw::memory_pages
