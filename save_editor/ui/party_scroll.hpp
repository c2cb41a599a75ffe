#pragma once
// Opens the party grids (attributes, spells, 星蕴, equipment) at the player's party: the saves
// list guests first, so without this the party sits off-screen to the right.

#include <QObject>
#include <QTableWidget>
#include <vector>

#include "save_editor/core/sections/party.hpp"

namespace tw {

// The first character in the party ("是否在队" not 0), 0 when none is.
int FirstPartyCharacter(const std::vector<SavedCharacter>& characters);

class PartyScroll final : public QObject {
  public:
    explicit PartyScroll(QObject* parent) : QObject(parent) {}

    // A grid with one column per character, or (withIdColumns) the hidden id columns of every
    // character followed by the shown ones.
    void addGrid(QTableWidget* grid, bool withIdColumns);
    // After a read: each grid's first column in view becomes the first character in the party
    // (as far as the grid scrolls). A grid on a page not shown yet is scrolled when it is shown:
    // before that it has no width to scroll in.
    void scrollToParty(const std::vector<SavedCharacter>& characters);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Grid {
        QTableWidget* grid;
        bool withIdColumns;
        // The column to bring into view when the grid is shown, −1 for none.
        int pendingColumn = -1;
    };
    static void scroll(QTableWidget* grid, int column);

    std::vector<Grid> m_grids;
};

}  // namespace tw
