/*
 * Shows the party section's characters in a table, one column each, and sends cell edits back to
 * that section. refresh() rewrites the cells under m_filling, so its own writes aren't taken for
 * edits. Two combo boxes lie hidden over the grid: cellClicked picks the one for the clicked row,
 * openEditor remembers the column, and editorChosen applies the choice to that column. A typed
 * edit that is accepted only emits edited(), while an accepted drop-down choice also refills the
 * grid first.
 */
#include "save_editor/ui/attribute_page.hpp"

#include <QHeaderView>
#include <QVBoxLayout>

#include "common/text/hex.hpp"
#include "save_editor/core/sections/party.hpp"
#include "ui/grid_cells.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// Table row r shows grid row r + 1: grid row 0, the character names, is the column heading.
constexpr int TableRow(int gridRow) {
    return gridRow - 1;
}
// The inverse of TableRow, for rows reported by Qt: table row 0 is grid row 1.
constexpr int GridRow(int tableRow) {
    return tableRow + 1;
}

}  // namespace

AttributePage::AttributePage(QWidget* parent, OpenSave& save, const InstalledSections& sections)
    : SaveEditorPage(parent),
      grid(new QTableWidget(this)),
      beautyEditor(new QComboBox(grid->viewport())),
      partyEditor(new QComboBox(grid->viewport())),
      m_save(save),
      m_sections(sections) {
    grid->setObjectName(QString::fromUtf8("古剑壹高级表格1"));
    beautyEditor->setObjectName(QString::fromUtf8("古剑壹属性组合框1"));
    partyEditor->setObjectName(QString::fromUtf8("古剑壹属性组合框2"));
    grid->setRowCount(TableRow(kLastAttributeRow) + 1);
    // Drop-down editors over cells start hidden.
    beautyEditor->hide();
    partyEditor->hide();
    // The order of the entries matters because editorChosen works on the index: 0 and 1 are off
    // and on for one character, 2 and 3 are off and on for everyone.
    entries(beautyEditor, {"关", "开", "全关", "全开"});
    entries(partyEditor, {"离队", "在队"});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);

    connect(grid, &QTableWidget::cellChanged, this, [this](int tableRow, int column) {
        // cellChanged also fires for the setItem calls in refresh(), hence the m_filling test.
        // Rows before kFirstAttributeRow show only the position and code and never reach
        // EditAttribute.
        if (m_filling || GridRow(tableRow) < kFirstAttributeRow) {
            return;
        }
        if (m_sections.party->EditAttribute(m_save, column, GridRow(tableRow),
                                            grid->item(tableRow, column)->text().toStdString())) {
            Q_EMIT edited();
        }
    });
    connect(grid, &QTableWidget::cellClicked, this, &AttributePage::cellClicked);
    for (QComboBox* editor : {beautyEditor, partyEditor}) {
        // activated fires only when the user picks an entry, so presetting the index in openEditor
        // doesn't count as a choice.
        connect(editor, &QComboBox::activated, this,
                [this, editor](int choice) { editorChosen(editor, choice); });
    }
}

void AttributePage::applyOwnTexts() {
    QStringList labels;
    // Starts at grid row 1 so that the first label lands on table row 0.
    for (int row = 1; row <= kLastAttributeRow; ++row) {
        labels << text(PartySection::AttributeRowLabel(row));
    }
    grid->setVerticalHeaderLabels(labels);
}

void AttributePage::refresh() {
    hideEditors();
    const std::vector<SavedCharacter>& characters = m_sections.party->Characters();
    m_filling = true;
    // The columns must exist before setItem can place cells in them.
    grid->setColumnCount(static_cast<int>(characters.size()));
    QStringList names;
    for (int column = 0; column < static_cast<int>(characters.size()); ++column) {
        const SavedCharacter& c = characters[static_cast<std::size_t>(column)];
        names << ToQString(c.name);
        grid->setItem(TableRow(1), column,
                      GridCell(QString::fromStdString(
                                   IntToHex(static_cast<std::int32_t>(c.attributePos), false)),
                               false));
        grid->setItem(TableRow(2), column, GridCell(GbkToQString(c.code), false));
        for (int row = kFirstAttributeRow; row <= kLastAttributeRow; ++row) {
            // A character without action points gets a blank cell in that row, passed to GridCell
            // with false. The party-flag and beauty rows also pass false, since their values are
            // changed through the drop-downs.
            const bool shown = row != kActionPointsRow || c.hasActionPoints;
            grid->setItem(
                TableRow(row), column,
                GridCell(shown ? QString::number(c.attributes[static_cast<std::size_t>(row)])
                               : QString(),
                         shown && row != kPartyFlagRow && row != kBeautyRow));
        }
    }
    grid->setHorizontalHeaderLabels(names);
    m_filling = false;
}

void AttributePage::cellClicked(int tableRow, int column) {
    hideEditors();
    const int row = GridRow(tableRow);
    if (row == kPartyFlagRow) {
        openEditor(partyEditor, tableRow, column);
    } else if (row == kBeautyRow) {
        openEditor(beautyEditor, tableRow, column);
    }
}

void AttributePage::openEditor(QComboBox* editor, int tableRow, int column) {
    const QTableWidgetItem* cell = grid->item(tableRow, column);
    if (cell == nullptr) {
        return;
    }
    // The combo box later reports only the chosen index, so the column has to be kept here.
    m_editorColumn = column;
    editor->setGeometry(grid->visualItemRect(cell));
    // Any non-zero value selects entry 1, and zero or text that isn't a number selects entry 0.
    editor->setCurrentIndex(cell->text().toInt() != 0 ? 1 : 0);
    editor->show();
    editor->setFocus();
}

void AttributePage::hideEditors() {
    beautyEditor->hide();
    partyEditor->hide();
}

void AttributePage::editorChosen(QComboBox* editor, int choice) {
    PartySection& party = *m_sections.party;
    bool changed = false;
    if (editor == partyEditor) {
        changed = party.SetPartyFlag(m_save, m_editorColumn, choice == 1);
    } else if (choice <= 1) {
        changed = party.SetBeautyFlag(m_save, m_editorColumn, choice == 1);
    } else {
        // Choices 2 and 3 pass −1 in place of a column. Choice 2 (全关) gives false and choice 3
        // (全开) gives true.
        changed = party.SetBeautyFlag(m_save, -1, choice == 3);
    }
    hideEditors();
    if (changed) {
        // One choice can change every column, so the whole grid is refilled, and this happens
        // before listeners hear of the edit.
        refresh();
        Q_EMIT edited();
    }
}

}  // namespace tw
