/*
 * Shows each character's spells in a grid and edits them through the party section. With n
 * characters the grid has 2n columns: column k holds the ids of character k, hidden, and column n
 * + k the names for them. Changes by cell editor, double-click or clear button go to PartySection
 * first; only if it reports success does refresh rebuild the grid from it, after which the page
 * emits edited. Two row counts are in use: grid rows include the heading as row 0, while table
 * rows, which Qt counts, start one lower.
 */
#include "save_editor/ui/spell_page.hpp"

#include <QGridLayout>

#include "common/text/hex.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/sections/party.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// The grid has 150 rows: row 0 is the heading (character names), row 1 the list position.
constexpr int kGridRows = 150;

}  // namespace

// The two spell lists stay empty here; applyOwnTexts fills them, because their names depend on the
// display script.
SpellPage::SpellPage(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                     const Game1Catalogs& catalogs)
    : SaveEditorPage(parent),
      grid(Named<QTableWidget>(this, "古剑壹高级表格2")),
      spellEditor(nullptr),
      character(Named<QComboBox>(this, "古剑壹法术组合框2")),
      allSpells(Named<QListWidget>(this, "古剑壹超级列表框1")),
      searchBox(Named<QLineEdit>(this, "古剑壹搜索编辑框2")),
      searchButton(Named<QPushButton>(this, "古剑壹搜索超级按钮1000")),
      clearButton(Named<QPushButton>(this, "古剑壹搜索超级按钮4")),
      m_save(save),
      m_sections(sections),
      m_catalogs(catalogs) {
    // The ids are kept as text, just as the catalog writes them, and spellCellText looks them up
    // in decimal form.
    for (const std::string& row : m_catalogs.Rows(Game1Catalog::Spells)) {
        m_namedSpellIds.emplace(CatalogRowField(row, 1));
    }
    // The editor is a child of the viewport, so the rectangle from visualRect in cellClicked can
    // be used as its geometry without conversion.
    spellEditor = Named<QComboBox>(grid->viewport(), "古剑壹法术组合框1");
    spellEditor->hide();
    // Qt keeps the heading outside its row count, so 150 grid rows become 149 table rows: the list
    // position and 148 spells.
    grid->setRowCount(kGridRows - 1);
    allSpells->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QGridLayout(this);
    layout->addWidget(grid, 0, 0, 4, 1);
    layout->addWidget(character, 0, 1, 1, 2);
    layout->addWidget(allSpells, 1, 1, 1, 2);
    layout->addWidget(searchBox, 2, 1);
    layout->addWidget(searchButton, 2, 2);
    layout->addWidget(clearButton, 3, 1, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);
    captions({{"古剑壹搜索超级按钮1000", "搜索"}, {"古剑壹搜索超级按钮4", "清空当前人物法术"}});

    connect(grid, &QTableWidget::cellClicked, this, &SpellPage::cellClicked);
    // The target was stored by cellClicked, the only place that shows this editor. activated
    // reports a choice by the user, so preselecting an entry in code writes nothing to the save.
    connect(spellEditor, &QComboBox::activated, this, [this](int index) {
        spellEditor->hide();
        if (m_sections.party->SetSpell(m_save, m_editorCharacter, m_editorRow,
                                       spellEditor->itemData(index).toInt())) {
            refresh();
            Q_EMIT edited();
        }
    });
    connect(character, &QComboBox::activated, this, [this](int index) {
        // The character's first spell cell (grid row 2) becomes current.
        const int columns = grid->columnCount() / 2;
        if (index >= 0 && index < columns) {
            grid->setCurrentCell(1, columns + index);
        }
    });
    // Adds the whole selection, not just the item under the mouse, to the character chosen in the
    // combo box.
    connect(allSpells, &QListWidget::itemDoubleClicked, this, [this] {
        std::vector<std::int32_t> ids;
        for (const QListWidgetItem* item : allSpells->selectedItems()) {
            ids.push_back(item->data(Qt::UserRole).toInt());
        }
        // Taken before refresh, which clears and refills the combo box.
        const int chosen = character->currentIndex();
        if (m_sections.party->AddSpells(m_save, chosen, ids)) {
            refresh();
            // The cell that holds the last spell added becomes current.
            const int columns = grid->columnCount() / 2;
            // Starts at table row 1 to pass over the list position, and searches the id column,
            // since displayed names may carry a suffix. The first match from the top wins, and the
            // cell made current is its partner in the name half.
            for (int row = 1; row < grid->rowCount() && !ids.empty(); ++row) {
                const QTableWidgetItem* id = grid->item(row, chosen);
                if (id != nullptr && id->text() == QString::number(ids.back())) {
                    grid->setCurrentCell(row, columns + chosen);
                    break;
                }
            }
            Q_EMIT edited();
            Q_EMIT commandDone();
        }
    });
    connect(searchButton, &QPushButton::clicked, this, [this] {
        // The result is used directly as a list row, so allSpells must keep the row order that
        // FindSpell counts in.
        const int row = m_sections.party->FindSpell(QStringToGbk(searchBox->text()), script());
        allSpells->setCurrentRow(row);
        // A negative row has no item to scroll to.
        if (row >= 0) {
            allSpells->scrollToItem(allSpells->item(row));
        }
    });
    connect(clearButton, &QPushButton::clicked, this, [this] {
        if (m_sections.party->ClearSpells(m_save, character->currentIndex())) {
            refresh();
            Q_EMIT edited();
            Q_EMIT commandDone();
        }
    });
}

// Rebuilds everything that depends on the script. This also discards the text in the search box
// and the selection in the spell list.
void SpellPage::applyOwnTexts() {
    QStringList labels;
    labels << text("位置");
    // Starts at grid row 2, the first spell, which gets number 1; the last, grid row 149, gets
    // 148. Together with the position label that makes one label for each table row.
    for (int row = 2; row < kGridRows; ++row) {
        labels << text("仙术") + QString::number(row - 1);
    }
    grid->setVerticalHeaderLabels(labels);
    searchBox->setText(text("输入名称"));
    // FillCatalogLists: every spell row, its id as item value, in both lists.
    spellEditor->clear();
    allSpells->clear();
    for (const std::string& row : m_catalogs.Rows(Game1Catalog::Spells)) {
        const QString name = gbkText(CatalogRowField(row, 2));
        const int id = LeadingInt(CatalogRowField(row, 1));
        spellEditor->addItem(name, id);
        // Passing the list to the constructor appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(name, allSpells);
        item->setData(Qt::UserRole, id);
    }
}

// Rebuilds the grid and the character box from the party section. The cell editor is hidden first,
// because its stored character and row may not fit the new contents.
void SpellPage::refresh() {
    spellEditor->hide();
    const PartySection& party = *m_sections.party;
    const std::vector<SavedCharacter>& characters = party.Characters();
    const int count = static_cast<int>(characters.size());
    grid->clearContents();
    grid->setColumnCount(2 * count);
    QStringList names;
    for (int half = 0; half < 2; ++half) {
        for (const SavedCharacter& c : characters) {
            names << ToQString(c.name);
        }
    }
    grid->setHorizontalHeaderLabels(names);
    // The chosen character stays while the same characters are shown (after an edit or a
    // save); another save starts at its first character.
    const auto shownCharacters = [this] {
        QStringList labels;
        for (int k = 0; k < character->count(); ++k) {
            labels << character->itemText(k);
        }
        return labels;
    };
    // Both the labels and the index must be read before clear, which would lose them.
    const QStringList shownBefore = shownCharacters();
    int chosen = character->currentIndex();
    character->clear();
    for (int k = 0; k < count; ++k) {
        const SavedCharacter& c = characters[static_cast<std::size_t>(k)];
        // The id columns hold the numbers the names stand for; only the names are shown.
        grid->setColumnHidden(k, true);
        const QString position =
            QString::fromStdString(IntToHex(static_cast<std::int32_t>(c.spellPos), false));
        grid->setItem(0, k, GridCell(position));
        grid->setItem(0, count + k, GridCell(position));
        for (std::size_t cell = 0; cell < c.spells.size(); ++cell) {
            // An empty cell gets no grid item, so code that reads the grid must expect null;
            // cellClicked then takes the id as 0.
            if (!c.spells[cell]) {
                continue;
            }
            // Spell cell 0 goes to table row 1, below the list position in row 0.
            const int row = static_cast<int>(cell) + 1;
            grid->setItem(row, k, GridCell(QString::number(*c.spells[cell])));
            grid->setItem(row, count + k, GridCell(spellCellText(*c.spells[cell])));
        }
        // Added in character order, so the combo index also serves as character number and as
        // column offset.
        character->addItem(ToQString(party.SpellCharacterLabel(k)));
    }
    // Only label text is compared. With three characters and index 2 chosen, equal labels keep 2,
    // different labels give 0, and a save without characters gives -1.
    if (shownCharacters() != shownBefore || chosen < 0 || chosen >= count) {
        chosen = count > 0 ? 0 : -1;
    }
    character->setCurrentIndex(chosen);
}

// An id the catalog does not list gets its number appended, as in "name=999" for an unlisted 999,
// so that it stays identifiable. Id 0 is exempt and shows its name alone.
QString SpellPage::spellCellText(std::int32_t id) const {
    const QString name = ToQString(m_sections.party->SpellName(id));
    if (id == 0 || m_namedSpellIds.contains(std::to_string(id))) {
        return name;
    }
    return name + "=" + QString::number(id);
}

// Opens the editor over a spell's name cell; id columns and the position row are ignored. With
// three characters, a click on table row 1, column 4 selects character 1 and grid row 2.
void SpellPage::cellClicked(int tableRow, int column) {
    spellEditor->hide();
    const int count = grid->columnCount() / 2;
    const int gridRow = tableRow + 1;
    if (column < count || gridRow < 2) {
        return;
    }
    m_editorCharacter = column - count;
    // SetSpell is given the grid row, heading included, not Qt's table row.
    m_editorRow = gridRow;
    const QTableWidgetItem* idCell = grid->item(tableRow, m_editorCharacter);
    const int id = idCell != nullptr ? idCell->text().toInt() : 0;
    spellEditor->setGeometry(grid->visualRect(grid->model()->index(tableRow, column)));
    // findData returns -1 for an id that is not in the list, which leaves the editor with no entry
    // selected.
    spellEditor->setCurrentIndex(spellEditor->findData(id));
    spellEditor->show();
    spellEditor->setFocus();
}

}  // namespace tw
