/*
 * Fills selectors, lists and grid cells with their signals blocked, so that handlers see only what
 * the user does. Where the number of entries is unchanged the texts are replaced in place;
 * otherwise the widget is cleared and filled again.
 */
#include "memory_editor/ui/pages/page_widgets.hpp"

#include <QSignalBlocker>
#include <algorithm>

#include "ui/grid_cells.hpp"

namespace tw::memory_pages {

void OpeningComboBox::showPopup() {
    // Handlers connected directly finish before the next line, so they can still change the
    // entries that are about to show.
    Q_EMIT opening();
    QComboBox::showPopup();
}

void FillSelector(QComboBox* box, const QStringList& texts, int selection) {
    const QSignalBlocker quiet(box);
    if (box->count() == texts.size()) {
        for (int i = 0; i < texts.size(); ++i) {
            box->setItemText(i, texts[i]);
        }
    } else {
        box->clear();
        box->addItems(texts);
    }
    // With three texts, selection 2 is kept, while 3 or -1 leaves nothing chosen.
    box->setCurrentIndex(selection < texts.size() ? selection : -1);
}

void FillSelector(QComboBox* box, const QStringList& texts) {
    // The current index is read before the fill, since clearing the box would lose it.
    FillSelector(box, texts, box->count() == 0 ? 0 : box->currentIndex());
}

void SelectQuietly(QComboBox* box, int selection) {
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(selection < box->count() ? selection : -1);
}

void FillList(QListWidget* list, const QStringList& texts) {
    const QSignalBlocker quiet(list);
    if (list->count() == texts.size()) {
        for (int i = 0; i < texts.size(); ++i) {
            list->item(i)->setText(texts[i]);
        }
        return;
    }
    // Clearing drops the selection, so callers that need it must set it again.
    list->clear();
    list->addItems(texts);
}

std::vector<std::size_t> SelectedPositions(const QListWidget* list, SelectionOrder order) {
    std::vector<std::size_t> positions;
    // The selection model keeps the selected entries in the order they were selected.
    for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) {
        positions.push_back(static_cast<std::size_t>(index.row()));
    }
    if (order == SelectionOrder::List) {
        std::sort(positions.begin(), positions.end());
    }
    return positions;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool editable) {
    const QSignalBlocker quiet(grid);
    if (QTableWidgetItem* cell = grid->item(row, column)) {
        cell->setText(text);
    } else {
        grid->setItem(row, column, GridCell(text, editable));
    }
}

void PlaceOverCell(QComboBox* selector, QTableWidget* grid, int row, int column, bool visible) {
    if (!visible || row < 0 || row >= grid->rowCount()) {
        selector->hide();
        return;
    }
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // A narrow cell still gets a usable selector: one 48 pixels wide is covered by a selector of
    // 80.
    selector->setGeometry(cell.x(), cell.y(), std::max(cell.width(), 80), cell.height());
    selector->show();
    selector->raise();
}

}  // namespace tw::memory_pages
