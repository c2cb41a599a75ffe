/*
 * Shows the pets as grid columns with their values as rows, next to two lists of owned and
 * not-owned kinds. Plain values are typed into cells; level and kind are chosen in two combo boxes
 * that cellClicked lays over the clicked cell, with m_editorPet remembering the pet. Each accepted
 * choice or list move goes to the pets section, and refresh then rebuilds grid and lists from it.
 * m_filling keeps that rebuilding from being handled as typing.
 */
#include "save_editor/ui/pets_panel.hpp"

#include <QGridLayout>
#include <algorithm>

#include "save_editor/core/sections/pets.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw {

PetsPanel::PetsPanel(QWidget* parent, OpenSave& save, const InstalledSections& sections,
                     const Game1Catalogs& catalogs)
    : SaveEditorPage(parent),
      grid(Named<QTableWidget>(this, "古剑壹灵兽高级表格1")),
      notOwned(Named<QListWidget>(this, "古剑壹灵兽列表框1")),
      owned(Named<QListWidget>(this, "古剑壹灵兽列表框2")),
      levelEditor(nullptr),
      kindEditor(nullptr),
      m_save(save),
      m_sections(sections),
      m_catalogs(catalogs) {
    // The combo boxes are children of the viewport because visualRect gives viewport coordinates,
    // so cellClicked can use the rectangle unchanged. They also stay clipped to the grid's cell
    // area.
    levelEditor = Named<QComboBox>(grid->viewport(), "古剑壹灵兽组合框1");
    kindEditor = Named<QComboBox>(grid->viewport(), "古剑壹灵兽组合框2");
    hideEditors();
    rowHeaders(grid,
               {"名称", "代码", "未知", "等级", "灵力", "成长", "心情", "替换为", "喂食次数"});
    // Level n is entry n − 1; cellClicked counts on this when it preselects the level.
    entries(levelEditor, {"1级", "2级", "3级"});
    for (QListWidget* list : {notOwned, owned}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    auto* layout = new QGridLayout(this);
    layout->addWidget(grid, 0, 0, 2, 1);
    layout->addWidget(notOwned, 0, 1);
    layout->addWidget(owned, 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 1);

    connect(grid, &QTableWidget::cellClicked, this, &PetsPanel::cellClicked);
    connect(grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // SetCell takes the pet first and the row second, the reverse of the signal's order,
        // because each pet is a column. Rows above kPetUnknownRow hold name and code and are not
        // written back.
        if (!m_filling && row >= kPetUnknownRow &&
            m_sections.pets->SetCell(m_save, column, row,
                                     grid->item(row, column)->text().toStdString())) {
            Q_EMIT edited();
        }
    });
    // activated fires only for a user's choice, so the setCurrentIndex in cellClicked does not
    // change the pet. The choice applies to m_editorPet, set when the box was opened.
    connect(levelEditor, &QComboBox::activated, this, [this](int index) {
        hideEditors();
        if (m_sections.pets->ChooseLevel(m_save, m_editorPet, index)) {
            refresh();
            Q_EMIT edited();
            Q_EMIT commandDone();
        }
    });
    connect(kindEditor, &QComboBox::activated, this, [this](int index) {
        hideEditors();
        if (m_sections.pets->ChooseKind(m_save, m_editorPet, index)) {
            refresh();
            Q_EMIT edited();
            Q_EMIT commandDone();
        }
    });
    // Selecting kinds in one list moves them to the other.
    connect(notOwned, &QListWidget::itemClicked, this, [this] {
        // The selected rows are collected before refresh, which clears both lists and the
        // selection with them.
        m_sections.pets->AddKinds(m_save, SelectedRows(notOwned));
        refresh();
        Q_EMIT edited();
        Q_EMIT commandDone();
    });
    connect(owned, &QListWidget::itemClicked, this, [this] {
        m_sections.pets->RemoveKinds(m_save, SelectedRows(owned));
        refresh();
        Q_EMIT edited();
        Q_EMIT commandDone();
    });
}

// Qt does not promise the order of selectedItems, so the rows are sorted: picking row 4 and then
// row 1 gives {1, 4}. An empty selection gives an empty vector.
std::vector<int> PetsPanel::SelectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (const QListWidgetItem* item : list->selectedItems()) {
        rows.push_back(list->row(item));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PetsPanel::applyOwnTexts() {
    // FillCatalogLists: the seven kinds, item value 1000 + row number.
    kindEditor->clear();
    int row = 0;
    for (const std::string& kind : m_catalogs.Rows(Game1Catalog::PetKinds)) {
        ++row;
        // The stored number is what cellClicked searches for, so the first kind carries 1001 and
        // the third 1003.
        kindEditor->addItem(gbkText(CatalogRowField(kind, 2)), 1000 + row);
    }
}

void PetsPanel::refresh() {
    // An open combo box lies over a cell of the old grid, and its pet number may not fit the new
    // columns.
    hideEditors();
    const PetsSection& pets = *m_sections.pets;
    m_filling = true;
    // clearContents removes the cells but leaves the row headers from the constructor in place.
    grid->clearContents();
    grid->setColumnCount(static_cast<int>(pets.Pets().size()));
    for (int column = 0; column < static_cast<int>(pets.Pets().size()); ++column) {
        const Pet& pet = pets.Pets()[static_cast<std::size_t>(column)];
        grid->setItem(0, column, GridCell(ToQString(pet.name), false));
        grid->setItem(1, column, GridCell(GbkToQString(pet.code), false));
        for (int row = kPetUnknownRow; row < kPetUnknownRow + kPetValueRows; ++row) {
            // Level and kind are chosen in the combo boxes, so their cells get the same false as
            // name and code; the other value cells get true.
            const bool dropDown = row == kPetLevelRow || row == kPetKindRow;
            grid->setItem(row, column, GridCell(QString::number(pet.Value(row)), !dropDown));
        }
    }
    m_filling = false;
    owned->clear();
    for (const PetKindItem& kind : pets.Owned()) {
        owned->addItem(ToQString(kind.name));
    }
    notOwned->clear();
    for (const PetKindItem& kind : pets.NotOwned()) {
        notOwned->addItem(ToQString(kind.name));
    }
}

void PetsPanel::cellClicked(int row, int column) {
    hideEditors();
    if (row != kPetLevelRow && row != kPetKindRow) {
        return;
    }
    const std::vector<Pet>& pets = m_sections.pets->Pets();
    // m_editorPet is later used as a pet number, so a column without a pet opens no editor.
    if (column < 0 || column >= static_cast<int>(pets.size())) {
        return;
    }
    m_editorPet = column;
    const std::int32_t value = pets[static_cast<std::size_t>(column)].Value(row);
    QComboBox* editor = row == kPetLevelRow ? levelEditor : kindEditor;
    // Level 2 selects index 1, since the entries start at level 1. Kind 1003 is found by its
    // stored number, at index 2; a number that no entry carries gives −1 and an empty box.
    editor->setCurrentIndex(row == kPetLevelRow ? value - 1 : editor->findData(value));
    editor->setGeometry(grid->visualRect(grid->model()->index(row, column)));
    editor->show();
    editor->setFocus();
}

void PetsPanel::hideEditors() {
    levelEditor->hide();
    kindEditor->hide();
}

}  // namespace tw
