/*
 * Edits the per-level values of one chosen character in a grid, with selectors for a level and for
 * a column to set in bulk. Handlers pass selections and text to core().levelUpTables, then refill
 * the selectors through applyOwnTexts() and the grid through showGrid(). The character selector is
 * filled separately from the core's party lists. A character has to be chosen before the grid
 * holds values; until then it shows empty rows.
 */
#include "memory_editor/ui/pages/level_up_page.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// The grid of a character not chosen yet: the header and 15 empty rows.
constexpr int kDesignRows = 15;

}  // namespace

LevelUpPage::LevelUpPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      m_character(Named<OpeningComboBox>(this, "古剑贰升级组合框1")),
      m_level(Named<QComboBox>(this, "古剑贰升级组合框3")),
      m_bulk(Named<QComboBox>(this, "古剑贰升级组合框2")),
      m_value(Named<QLineEdit>(this, "古剑贰升级编辑框1")),
      m_restore(Named<QPushButton>(this, "古剑贰物品超级按钮3")),
      m_grid(Named<QTableWidget>(this, "古剑贰升级高级表格1")) {
    // The box takes the core's text before bind() connects it, so the start value is not reported
    // as a change.
    m_value->setText(GbkToQString(core().levelUpTables.ValueText()));
    m_value->setMaximumWidth(80);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setRowCount(kDesignRows);
    CompactRows(m_grid);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_character, 2);
    controls->addWidget(m_level, 1);
    controls->addWidget(m_bulk, 1);
    controls->addWidget(m_value);
    controls->addWidget(m_restore);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_grid, 1);

    captions({{"古剑贰物品超级按钮3", "恢复选择项各项数值"}});
    // Column 0 has no title because showGrid() puts the level's name there; the value columns
    // start at 1.
    headers(m_grid, {"", "精", "神", "气", "攻", "防", "敏", "运", "术", "木", "火", "土", "金",
                     "水", "星蕴", "经验"});
    bind();
}

void LevelUpPage::bind() {
    LevelUpTables& levels = core().levelUpTables;
    // The party is read again as the selector opens, so the user picks from current members.
    // Without an attached game nothing is read and the old entries stay.
    connect(m_character, &OpeningComboBox::opening, this, [this] {
        if (attached()) {
            core().partyLists.RefreshPartyLists();
            showParty();
            Q_EMIT edited();  // the attribute page's selector holds the same party
        }
    });
    // The order matters: the core switches character first, and the selectors and the grid are
    // then rebuilt from its tables.
    connect(m_character, &QComboBox::activated, this, [this, &levels](int position) {
        levels.SelectCharacter(position);
        applyOwnTexts();
        showGrid();
    });
    connect(m_level, &QComboBox::activated, this, [this, &levels](int position) {
        levels.SelectLevel(position);
        Q_EMIT commandDone();
    });
    // Choosing a column is itself the command: BulkSet() takes no arguments and works with the
    // column just selected and the value text already stored.
    connect(m_bulk, &QComboBox::activated, this, [this, &levels](int position) {
        levels.SelectColumn(position);
        levels.BulkSet();
        applyOwnTexts();
        showGrid();
    });
    connect(m_value, &QLineEdit::textChanged, this, [this, &levels] {
        levels.SetValueText(QStringToGbk(m_value->text()));
        applyOwnTexts();
    });
    connect(m_restore, &QPushButton::clicked, this, [this, &levels] {
        levels.RestoreLevelValues();
        applyOwnTexts();
        showGrid();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [&levels](int row, int column) { levels.SelectCell(row + 1, column); });
    connect(m_grid, &QTableWidget::itemChanged, this, [&levels](QTableWidgetItem* cell) {
        // EditCell() receives only the text, so the core must be told the cell first. Rows are
        // counted from 1 there: the first grid row is row 1, and the column is unchanged.
        levels.SelectCell(cell->row() + 1, cell->column());  // the edited cell is the chosen one
        levels.EditCell(QStringToGbk(cell->text()));
    });
}

void LevelUpPage::applyOwnTexts() {
    const LevelUpTables& levels = core().levelUpTables;
    QStringList texts;
    for (const std::string& entry : levels.LevelEntries()) {
        texts << gbkText(entry);
    }
    // The core's selection is passed with the entries because refilling the box would otherwise
    // lose it.
    FillSelector(m_level, texts, levels.LevelSelection());
    texts.clear();
    for (const std::string& entry : levels.ColumnEntries()) {
        texts << gbkText(entry);
    }
    FillSelector(m_bulk, texts, levels.ColumnSelection());
}

void LevelUpPage::refresh() {
    showParty();
    applyOwnTexts();
    showGrid();
}

void LevelUpPage::showParty() {
    QStringList names;
    for (const SelectorEntry& entry : core().partyLists.LevelUpCharacters()) {
        names << gbkText(entry.text);
    }
    // The selected character also comes from the core, so a refreshed party keeps the core's
    // choice and not the box's former index.
    FillSelector(m_character, names, core().partyLists.SelectedLevelUpCharacter());
}

void LevelUpPage::showGrid() {
    const LevelUpTables& levels = core().levelUpTables;
    // Filling cells emits itemChanged, which would select and edit every cell in the core.
    const QSignalBlocker quiet(m_grid);
    if (!levels.GridFilled()) {
        m_grid->setRowCount(kDesignRows);
        return;
    }
    const auto& grid = levels.Grid();
    m_grid->setRowCount(static_cast<int>(grid.size()));
    for (int row = 0; row < static_cast<int>(grid.size()); ++row) {
        // Entry 0 of the level selector belongs to no grid row, so grid row 0 is named by entry 1.
        // LevelEntries() must therefore hold at least one entry more than the grid has rows.
        SetCell(m_grid, row, 0, gbkText(levels.LevelEntries()[static_cast<std::size_t>(row + 1)]));
        // The name column shifts the values by one: table column 1 shows grid[row][0], and column
        // kLevelColumns shows the last value.
        for (int column = 1; column <= kLevelColumns; ++column) {
            SetCell(m_grid, row, column,
                    GbkToQString(
                        grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)]),
                    /*editable=*/true);
        }
    }
}

}  // namespace tw::memory_pages
