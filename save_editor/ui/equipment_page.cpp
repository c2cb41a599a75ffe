/*
 * Shows what each character wears and lets the user swap a worn item for one from the bag. A click
 * on a filled slot stores the character and grid row and opens one of six combo boxes over the
 * cell; picking an entry passes its item id and the stored pair to ReplaceEquipment. refresh()
 * rebuilds both the grid, from the party section, and the combo boxes, from the inventory section.
 * The outcome leaves through the edited, notice and refused signals.
 */
#include "save_editor/ui/equipment_page.hpp"

#include <QVBoxLayout>

#include "common/text/hex.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/party.hpp"
#include "ui/grid_cells.hpp"
#include "ui/qt_text.hpp"

namespace tw {

namespace {

// The first equipment category among the twelve item categories (武器).
constexpr int kFirstEquipmentCategory = 5;

// The item list of a grid row: rows 2 to 5 their own, rows 6 to 8 佩戴, row 9 外装.
int ListOfRow(int row) {
    // Rows 2 to 5 map to lists 0 to 3, so row 4 gives list 2. Rows 6, 7 and 8 share list 4, and
    // row 9 gives list 5.
    if (row <= 5) {
        return row - 2;
    }
    return row <= 8 ? 4 : 5;
}

}  // namespace

EquipmentPage::EquipmentPage(QWidget* parent, OpenSave& save, const InstalledSections& sections)
    : SaveEditorPage(parent), grid(new QTableWidget(this)), m_save(save), m_sections(sections) {
    grid->setObjectName(QString::fromUtf8("古剑壹高级表格5"));
    rowHeaders(grid, {"地址", "武器", "头部", "身体", "足部", "佩戴1", "佩戴2", "佩戴3", "外装"});
    for (std::size_t k = 0; k < itemLists.size(); ++k) {
        itemLists[k] = new QComboBox(grid->viewport());
        itemLists[k]->setObjectName(
            QString::fromUtf8("古剑壹物品组合框%1").arg(static_cast<int>(k) + 6));
        // The pointer is copied into the lambda because k no longer exists when the signal
        // arrives.
        connect(itemLists[k], &QComboBox::activated, this, [this, list = itemLists[k]](int index) {
            hideLists();
            // The id is read from the entry before refresh() runs, as refresh() clears this very
            // combo box. m_character and m_row were set by the click that opened it.
            const ReplaceResult result = m_sections.party->ReplaceEquipment(
                m_save, m_character, m_row, list->itemData(index).toInt());
            if (result == ReplaceResult::Replaced) {
                refresh();
                Q_EMIT edited();
            } else if (result == ReplaceResult::DigitCountDiffers) {
                // The message is passed with its length, so it needn't end in a null character.
                Q_EMIT refused(
                    QString::fromUtf8(kSameDigitCountMessage.data(),
                                      static_cast<qsizetype>(kSameDigitCountMessage.size())));
            }
        });
    }
    hideLists();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    connect(grid, &QTableWidget::cellClicked, this, &EquipmentPage::cellClicked);
}

void EquipmentPage::refresh() {
    hideLists();
    const std::vector<SavedCharacter>& characters = m_sections.party->Characters();
    // Removes the old cells but keeps the headers. Without it, a character skipped below would
    // still show the previous contents of that column.
    grid->clearContents();
    grid->setColumnCount(static_cast<int>(characters.size()));
    QStringList names;
    for (int column = 0; column < static_cast<int>(characters.size()); ++column) {
        const SavedCharacter& c = characters[static_cast<std::size_t>(column)];
        names << ToQString(c.name);
        // Position 0 stands for no equipment data: the column keeps its name but has no cells.
        if (c.equipmentPos == 0) {
            continue;
        }
        grid->setItem(0, column,
                      GridCell(QString::fromStdString(
                          IntToHex(static_cast<std::int32_t>(c.equipmentPos), false))));
        // Grid rows count from 1 and table rows from 0, hence row - 1. An empty slot gets a cell
        // without text.
        for (int row = kFirstEquipmentRow; row <= kLastEquipmentRow; ++row) {
            const std::optional<EquipmentSlot>& slot = c.Slot(row);
            grid->setItem(row - 1, column, GridCell(slot ? ToQString(slot->name) : QString()));
        }
    }
    grid->setHorizontalHeaderLabels(names);
    // The item lists hold the bag's items of each equipment category (Part of the bag read).
    for (std::size_t k = 0; k < itemLists.size(); ++k) {
        // List k takes category 5 + k, so the six lists cover categories 5 to 10. The item id is
        // stored with each entry because cellClicked and the activated handler work by id, not by
        // name.
        itemLists[k]->clear();
        for (const InventoryItem& item :
             m_sections.inventory->CategoryList(kFirstEquipmentCategory + static_cast<int>(k))) {
            itemLists[k]->addItem(ToQString(item.name), item.id);
        }
    }
}

void EquipmentPage::cellClicked(int tableRow, int column) {
    hideLists();
    const int row = tableRow + 1;
    // Leaves out the address row at the top, which has no slot behind it.
    if (row < kFirstEquipmentRow || row > kLastEquipmentRow) {
        return;
    }
    const std::vector<SavedCharacter>& characters = m_sections.party->Characters();
    // The column is used as an index into Characters(), so it is checked against the current size.
    if (column < 0 || column >= static_cast<int>(characters.size())) {
        return;
    }
    const std::optional<EquipmentSlot>& slot =
        characters[static_cast<std::size_t>(column)].Slot(row);
    if (!slot) {
        // Only equipped items can be replaced; the command still counts as an edit.
        m_sections.party->ReplaceEquipment(m_save, column, row, 0);
        Q_EMIT edited();
        Q_EMIT notice(QString::fromUtf8(kOnlyEquippedItemsNotice.data(),
                                        static_cast<qsizetype>(kOnlyEquippedItemsNotice.size())));
        return;
    }
    // Must be set before the list opens, since its handler knows only the chosen index.
    m_character = column;
    m_row = row;
    QComboBox* list = itemLists[static_cast<std::size_t>(ListOfRow(row))];
    // findData gives −1 when the worn item isn't among the bag's items, and the list then opens
    // with nothing selected. Setting the index in code doesn't emit activated, so nothing is
    // replaced yet.
    list->setCurrentIndex(list->findData(slot->id));
    // visualRect uses viewport coordinates, which fit because the lists are children of the
    // viewport.
    list->setGeometry(grid->visualRect(grid->model()->index(tableRow, column)));
    list->show();
    list->setFocus();
}

void EquipmentPage::hideLists() {
    for (QComboBox* list : itemLists) {
        list->hide();
    }
}

}  // namespace tw
