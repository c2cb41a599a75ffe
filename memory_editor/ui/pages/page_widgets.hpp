#pragma once
// Widget helpers the pages share: a selector that tells when its list is about to open,
// filling selectors, lists and grid cells without that counting as a user's choice or edit,
// and a selector shown over a grid cell.

#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tw::memory_pages {

// A selector whose "list opening" runs before the list shows (the family may rebuild the
// entries it is about to show).
class OpeningComboBox : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;
    void showPopup() override;

  Q_SIGNALS:
    void opening();
};

// Replaces a selector's entries and selection (-1: none) without a choice being signalled;
// entries already there are renamed in place.
void FillSelector(QComboBox* box, const QStringList& texts, int selection);
// The same keeping the selection; a selector filled for the first time shows its first entry.
void FillSelector(QComboBox* box, const QStringList& texts);
void SelectQuietly(QComboBox* box, int selection);
// Replaces a list's entries without selection signals; when the count stays, the entries are
// renamed in place so that their selection stays.
void FillList(QListWidget* list, const QStringList& texts);
// The positions of the list's selected entries, in list order or in the order the user
// selected them (what is added in that order).
enum class SelectionOrder { List, Selected };
std::vector<std::size_t> SelectedPositions(const QListWidget* list,
                                           SelectionOrder order = SelectionOrder::List);
// Sets a box's text only when it differs (no cursor jump while the user types).
template <typename Box>
void ShowText(Box* box, const QString& text) {
    if (box->text() != text) {
        box->setText(text);
    }
}
// Sets a grid cell's text (creating the cell) without the edit signal; `editable` cells can
// be typed into.
void SetCell(QTableWidget* grid, int row, int column, const QString& text, bool editable = false);
// Shows the selector (a child of the grid's viewport) over the cell, or hides it.
void PlaceOverCell(QComboBox* selector, QTableWidget* grid, int row, int column, bool visible);

}  // namespace tw::memory_pages
