/*
 * Scrolls each registered grid sideways so that the first party member's column comes into view.
 * scrollToParty handles visible grids at once and stores a pending column for the others; the
 * event filter installed by addGrid uses that column at the grid's next Show event and then clears
 * it.
 */
#include "save_editor/ui/party_scroll.hpp"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace tw {

int FirstPartyCharacter(const std::vector<SavedCharacter>& characters) {
    const auto member = std::find_if(characters.begin(), characters.end(), [](const auto& c) {
        return c.attributes[static_cast<std::size_t>(kPartyFlagRow)] != 0;
    });
    return member == characters.end() ? 0 : static_cast<int>(member - characters.begin());
}

void PartyScroll::addGrid(QTableWidget* grid, bool withIdColumns) {
    m_grids.push_back({grid, withIdColumns});
    grid->installEventFilter(this);
}

void PartyScroll::scrollToParty(const std::vector<SavedCharacter>& characters) {
    const int first = FirstPartyCharacter(characters);
    const int count = static_cast<int>(characters.size());
    for (Grid& entry : m_grids) {
        // With id columns in front, the shown column of a character lies one full character count
        // further right: with 6 characters and first = 4, the column is 10.
        const int column = entry.withIdColumns ? count + first : first;
        entry.pendingColumn = -1;
        if (entry.grid->isVisible()) {
            scroll(entry.grid, column);
        } else {
            // This replaces any column left from an earlier call, so a grid that stayed hidden
            // uses the latest characters.
            entry.pendingColumn = column;
        }
    }
}

bool PartyScroll::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        for (Grid& entry : m_grids) {
            if (entry.grid == watched && entry.pendingColumn >= 0) {
                scroll(entry.grid, entry.pendingColumn);
                entry.pendingColumn = -1;
            }
        }
    }
    // The event is passed on and not consumed, so the grid still handles its own Show.
    return QObject::eventFilter(watched, event);
}

void PartyScroll::scroll(QTableWidget* grid, int column) {
    if (column >= grid->columnCount() || grid->rowCount() == 0) {
        return;
    }
    // The scroll range must already count the columns of this read.
    grid->doItemsLayout();
    // From the far right, bringing the column into view puts it at the left edge.
    QScrollBar* bar = grid->horizontalScrollBar();
    bar->setValue(bar->maximum());
    // rowAt(0) is the row at the top edge of the viewport, which keeps the vertical position. It
    // is −1 when there is no row there, and then row 0 is used.
    grid->scrollTo(grid->model()->index(std::max(0, grid->rowAt(0)), column));
}

}  // namespace tw
