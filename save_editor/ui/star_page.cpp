/*
 * Shows each character's star data in a table and writes changes back to the save. The left half
 * of the columns holds the raw numbers and is hidden; the right half shows them, so a shown column
 * minus the character count gives both the character and the column of its raw number. Star values
 * are typed straight into cells, while the switch and the elements are chosen from a drop-down
 * laid over the clicked cell. A change the party section accepts emits edited, and one from a
 * drop-down also refills the grid.
 */
#include "save_editor/ui/star_page.hpp"

#include <QVBoxLayout>

#include "common/text/codecs.hpp"
#include "common/text/hex.hpp"
#include "save_editor/core/sections/party.hpp"
#include "ui/grid_cells.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// Grid rows count from 1 and Qt's table rows from 0, so the switch is in table row 12, and
// kLastElementRow doubles as the number of rows.
constexpr int kSwitchRow = 13;
constexpr int kLastElementRow = 38;
constexpr int kElementChoices = 6;  // "关", "木", "火", "土", "金", "水"; then the six "全…"

}  // namespace

// The grid has to exist before the two drop-downs, which are children of its viewport; its place
// ahead of them in the class declaration ensures that.
StarPage::StarPage(QWidget* parent, OpenSave& save, const InstalledSections& sections)
    : SaveEditorPage(parent),
      grid(new QTableWidget(this)),
      switchEditor(new QComboBox(grid->viewport())),
      elementEditor(new QComboBox(grid->viewport())),
      m_save(save),
      m_sections(sections) {
    grid->setObjectName(QString::fromUtf8("古剑壹高级表格4"));
    switchEditor->setObjectName(QString::fromUtf8("古剑壹星蕴组合框1"));
    elementEditor->setObjectName(QString::fromUtf8("古剑壹星蕴组合框2"));
    hideEditors();
    entries(switchEditor, {"关", "开", "全关", "全开"});
    entries(elementEditor,
            {"关", "木", "火", "土", "金", "水", "全关", "全木", "全火", "全土", "全金", "全水"});
    grid->setRowCount(kLastElementRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);

    connect(grid, &QTableWidget::cellClicked, this, &StarPage::cellClicked);
    // Qt also signals the cells that refresh sets, so m_filling keeps those from being written
    // back as edits. With four characters, an edit in table row 3, column 5 is grid row 4 of
    // character 1 and goes to star value 2.
    connect(grid, &QTableWidget::cellChanged, this, [this](int tableRow, int column) {
        const int count = grid->columnCount() / 2;
        const int row = tableRow + 1;
        if (m_filling || column < count || row < 2 || row >= kSwitchRow) {
            return;
        }
        if (m_sections.party->SetStarValue(m_save, column - count, row - 2,
                                           grid->item(tableRow, column)->text().toStdString())) {
            Q_EMIT edited();
        }
    });
    // Choices 2 and 3 pass -1 in place of a character and odd choices switch on, so 3 ("全开") gives
    // -1 and true. The activated signal comes only from a choice by the user, so the preset made
    // in cellClicked writes nothing.
    connect(switchEditor, &QComboBox::activated, this, [this](int choice) {
        hideEditors();
        const int character = choice >= 2 ? -1 : m_editorCharacter;
        if (m_sections.party->SetStarSwitch(m_save, character, choice % 2 == 1)) {
            refresh();
            Q_EMIT edited();
        }
    });
    connect(elementEditor, &QComboBox::activated, this, [this](int choice) {
        hideEditors();
        // Choice 8 ("全火") passes row -1 and element 2, still for the clicked character; choice 2
        // passes the same element with the clicked row.
        const int row = choice >= kElementChoices ? -1 : m_editorRow;
        if (m_sections.party->SetStarElement(m_save, m_editorCharacter, row,
                                             choice % kElementChoices)) {
            refresh();
            Q_EMIT edited();
        }
    });
}

void StarPage::applyOwnTexts() {
    QStringList labels;
    labels << text("位置");
    for (int row = 2; row < kSwitchRow; ++row) {
        labels << text("星数") + QString::number(row - 1);
    }
    labels << text("隐藏星蕴");
    for (int row = kFirstElementRow; row <= kLastElementRow; ++row) {
        labels << text("星属") + QString::number(row - kFirstElementRow + 1);
    }
    grid->setVerticalHeaderLabels(labels);
}

void StarPage::refresh() {
    hideEditors();
    const std::vector<SavedCharacter>& characters = m_sections.party->Characters();
    const int count = static_cast<int>(characters.size());
    m_filling = true;
    grid->clearContents();
    grid->setColumnCount(2 * count);
    QStringList names;
    for (int half = 0; half < 2; ++half) {
        for (const SavedCharacter& c : characters) {
            names << ToQString(c.name);
        }
    }
    grid->setHorizontalHeaderLabels(names);
    for (int k = 0; k < count; ++k) {
        grid->setColumnHidden(k, true);
        const SavedCharacter& c = characters[static_cast<std::size_t>(k)];
        // The cells of a character without star data stay without items, which is what cellClicked
        // tests for.
        if (!c.stars) {
            continue;
        }
        const StarBlock& stars = *c.stars;
        const QString position =
            QString::fromStdString(IntToHex(static_cast<std::int32_t>(stars.pos), false));
        grid->setItem(0, k, GridCell(position, false));
        grid->setItem(0, count + k, GridCell(position, false));
        for (int v = 0; v < kStarValueCount; ++v) {
            const QString value = QString::number(stars.values[static_cast<std::size_t>(v)]);
            grid->setItem(v + 1, k, GridCell(value, false));
            grid->setItem(v + 1, count + k, GridCell(value, true));
        }
        grid->setItem(kSwitchRow - 1, k, GridCell(QString::number(stars.hiddenSwitch), false));
        grid->setItem(kSwitchRow - 1, count + k,
                      GridCell(text(stars.hiddenSwitch != 0 ? "开" : "关"), false));
        for (std::size_t e = 0; e < stars.elements.size(); ++e) {
            const int tableRow = kFirstElementRow - 1 + static_cast<int>(e);
            // The number of rows is fixed, so elements that would fall below the last one are not
            // shown.
            if (tableRow >= grid->rowCount()) {
                break;
            }
            grid->setItem(tableRow, k, GridCell(QString::number(stars.elements[e]), false));
            grid->setItem(tableRow, count + k,
                          GridCell(text(StarElementName(stars.elements[e])), false));
        }
    }
    m_filling = false;
}

void StarPage::cellClicked(int tableRow, int column) {
    hideEditors();
    const int count = grid->columnCount() / 2;
    const int row = tableRow + 1;
    if (column < count || row < kSwitchRow) {
        return;
    }
    const QTableWidgetItem* number = grid->item(tableRow, column - count);
    if (number == nullptr) {
        return;
    }
    m_editorCharacter = column - count;
    m_editorRow = row;
    QComboBox* editor = row == kSwitchRow ? switchEditor : elementEditor;
    const int value = number->text().toInt();
    // A number above 5 selects "水" and so cannot land on one of the "全…" entries that follow the
    // six elements.
    editor->setCurrentIndex(row == kSwitchRow ? (value != 0 ? 1 : 0) : std::min(value, 5));
    // visualRect answers in viewport coordinates, which fit because the editors are children of
    // the viewport.
    editor->setGeometry(grid->visualRect(grid->model()->index(tableRow, column)));
    editor->show();
    editor->setFocus();
}

void StarPage::hideEditors() {
    switchEditor->hide();
    elementEditor->hide();
}

}  // namespace tw
