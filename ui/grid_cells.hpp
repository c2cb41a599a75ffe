#pragma once
// Cells and row heights shared by the editors' grids.

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>

namespace tw {

// A grid cell; read-only unless the grid edits it in place.
inline QTableWidgetItem* GridCell(const QString& text, bool editable = false) {
    auto* cell = new QTableWidgetItem(text);
    if (!editable) {
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    }
    return cell;
}

// Rows one text line high, so the long grids show more of themselves at once.
inline void CompactRows(QTableWidget* grid) {
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
}

}  // namespace tw
