/*
 * Connects the item grid and the cooking check list to the inventory section and the cooking flag
 * list. User input goes from a widget to a section method with the open save, and the page then
 * redraws what changed and emits edited. refresh rebuilds the grid from the section's items, while
 * showQuantities rewrites just the quantity cells. m_filling is set around both so that the page's
 * own writes are not taken for typing. showOptions must run for the two preset counts to reach the
 * sections, because they are set before the signals are connected.
 */
#include "save_editor/ui/inventory_page.hpp"

#include <QGridLayout>
#include <QHeaderView>
#include <algorithm>
#include <array>
#include <functional>

#include "common/text/hex.hpp"
#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/ui/editor_texts.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"

namespace tw {

namespace {

// These follow the order of the header labels set in the constructor: position 0, code 1, name 2,
// quantity 3.
constexpr int kNameColumn = 2;
constexpr int kQuantityColumn = 3;

}  // namespace

InventoryPage::InventoryPage(QWidget* parent, OpenSave& save, const InstalledSections& sections)
    : SaveEditorPage(parent),
      grid(Named<QTableWidget>(this, QString::fromUtf8("古剑壹高级表格3"))),
      category(Named<QComboBox>(this, QString::fromUtf8("古剑壹物品组合框13"))),
      countBox(Named<QLineEdit>(this, QString::fromUtf8("古剑壹搜索编辑框3"))),
      setAllButton(Named<QPushButton>(this, QString::fromUtf8("古剑壹搜索超级按钮3"))),
      searchBox(Named<QLineEdit>(this, QString::fromUtf8("古剑壹搜索编辑框1"))),
      searchButton(Named<QPushButton>(this, QString::fromUtf8("古剑壹搜索超级按钮1"))),
      cooking(
          new FlagCheckList(this, "古剑壹烹饪选择列表框1", save, sections, FlagListId::Cooking)),
      uniformCount(Named<QCheckBox>(this, QString::fromUtf8("古剑壹烹饪选择框1"))),
      madeCount(Named<QLineEdit>(this, QString::fromUtf8("古剑壹烹饪编辑框1"))),
      m_save(save),
      m_sections(sections) {
    headers(grid, {"位置", "代码", "名称", "数量"});
    // Names are the longest texts: their column takes the room the others leave.
    grid->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    // The category selector is filled once, at creation, in the first script: the twelve
    // labels and "【全部】", which is selected.
    for (int c = 0; c < kItemCategoryCount; ++c) {
        // The labels go in by category number, so the combo index can be handed to
        // SetAllQuantities as it is.
        category->addItem(Caption(DisplayScript::Simplified, "【") +
                          ListCaption(DisplayScript::Simplified, ItemCategoryName(c)) +
                          Caption(DisplayScript::Simplified, "】"));
    }
    category->addItem(Caption(DisplayScript::Simplified, "【") +
                      Caption(DisplayScript::Simplified, "全部") +
                      Caption(DisplayScript::Simplified, "】"));
    category->setCurrentIndex(kAllCategoriesIndex);
    // Neither preset triggers a handler, since textChanged is connected further down. showOptions
    // later passes both texts to their sections.
    countBox->setText("99");
    madeCount->setText("999");
    for (std::size_t k = 0; k < cookingButtons.size(); ++k) {
        // Object names count from 1 while the array counts from 0: cookingButtons[0] is the button
        // whose name ends in 1. The captions below find the buttons by these names.
        cookingButtons[k] = Named<QPushButton>(
            this, QString::fromUtf8("古剑壹烹饪超级按钮%1").arg(static_cast<int>(k) + 1));
    }

    captions({{"古剑壹搜索超级按钮1", "搜索物品"},
              {"古剑壹烹饪超级按钮1", "烹饪全部开启"},
              {"古剑壹烹饪超级按钮2", "烹饪全部关闭"},
              {"古剑壹烹饪超级按钮3", "饮食全部开启"},
              {"古剑壹烹饪超级按钮4", "菜肴全部开启"},
              {"古剑壹烹饪超级按钮5", "酒羹全部开启"},
              {"古剑壹烹饪超级按钮6", "点心全部开启"},
              {"古剑壹烹饪选择框1", "统一制作数量"}});

    auto* layout = new QGridLayout(this);
    layout->addWidget(grid, 0, 0, 1, 4);
    layout->addWidget(category, 1, 0);
    layout->addWidget(countBox, 1, 1);
    layout->addWidget(setAllButton, 1, 2);
    layout->addWidget(searchBox, 2, 0, 1, 2);
    layout->addWidget(searchButton, 2, 2);
    layout->addWidget(cooking, 0, 4, 1, 2);
    for (std::size_t k = 0; k < cookingButtons.size(); ++k) {
        // Two buttons to a row, starting at row 1 and column 4. For k = 3 this gives row 1 + 1 = 2
        // and column 4 + 1 = 5.
        layout->addWidget(cookingButtons[k], 1 + static_cast<int>(k / 2),
                          4 + static_cast<int>(k % 2));
    }
    layout->addWidget(uniformCount, 4, 4);
    layout->addWidget(madeCount, 4, 5);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(4, 1);

    // Reads the pointer from m_sections at each call instead of storing it at construction, so the
    // handlers use the section installed at that moment.
    const auto inventory = [this] { return m_sections.inventory; };
    // cellChanged also fires when the program sets a cell, so m_filling has to be checked here;
    // without it, filling the grid would write every quantity back to the save. Changes in the
    // other columns are ignored.
    connect(grid, &QTableWidget::cellChanged, this, [this, inventory](int row, int column) {
        if (m_filling || column != kQuantityColumn) {
            return;
        }
        // The section counts items from 1 and the grid counts rows from 0, so grid row 0 is item
        // 1.
        if (inventory()->SetQuantity(m_save, row + 1,
                                     QStringToGbk(grid->item(row, column)->text()))) {
            Q_EMIT edited();
        }
    });
    // The section keeps the count text and builds the button's caption from it, so the text has to
    // be passed on before the caption is read.
    connect(countBox, &QLineEdit::textChanged, this, [this, inventory](const QString& text) {
        inventory()->SetAllQuantitiesText(QStringToGbk(text));
        setAllButton->setText(gbkText(inventory()->AllQuantitiesCaption()));
    });
    // The number comes from the text handed to the section earlier, not from the box at this
    // point; only the category is read here.
    connect(setAllButton, &QPushButton::clicked, this, [this, inventory] {
        inventory()->SetAllQuantities(m_save, category->currentIndex());
        showQuantities();
        Q_EMIT edited();
        Q_EMIT commandDone();
    });
    connect(searchButton, &QPushButton::clicked, this, [this, inventory] {
        // FindItem answers with an item number from 1, and anything not above 0 means no match.
        // Item 5 selects grid row 4; no match clears the current cell and returns to the top.
        const int row = inventory()->FindItem(QStringToGbk(searchBox->text()));
        if (row > 0) {
            grid->setCurrentCell(row - 1, kQuantityColumn);
        } else {
            grid->setCurrentCell(-1, kQuantityColumn);
            grid->scrollToTop();
        }
    });

    connect(cooking, &FlagCheckList::edited, this, &InventoryPage::edited);
    const auto list = [this] { return &cooking->section(); };
    // The order must match the button captions: commands[k] runs for the button whose name ends in
    // k + 1, so commands[2] belongs to button 3.
    const std::array<std::function<void()>, 6> commands = {
        [this, list] { list()->OpenAll(m_save); },
        [this, list] { list()->CloseAll(m_save); },
        [this, list] { list()->OpenCategory(m_save, "饮食"); },
        [this, list] { list()->OpenCategory(m_save, "菜肴"); },
        [this, list] { list()->OpenCategory(m_save, "酒羹"); },
        [this, list] { list()->OpenCategory(m_save, "点心"); }};
    for (std::size_t k = 0; k < cookingButtons.size(); ++k) {
        // commands is local to the constructor, so each handler takes its own copy of the
        // function.
        connect(cookingButtons[k], &QPushButton::clicked, this, [this, command = commands[k]] {
            command();
            cooking->showSave();
            Q_EMIT edited();
            Q_EMIT commandDone();
        });
    }
    // clicked is emitted for the user's clicks but not for setChecked, so showing the stored
    // options does not report an option change.
    connect(uniformCount, &QCheckBox::clicked, this, [this, list](bool on) {
        list()->SetUniformCount(on);
        Q_EMIT optionClicked();
    });
    connect(madeCount, &QLineEdit::textChanged, this, [this, list](const QString& text) {
        list()->SetCountText(QStringToGbk(text));
        // With nothing selected the count goes to the first recipe, which is then shown selected.
        const int entry = std::max(cooking->selectedEntry(), 0);
        // edited is reported only when the section accepts the count for this entry. The list is
        // redrawn first and the entry selected afterwards, so that the selection is made on the
        // new content.
        if (list()->SetSelectedCount(m_save, entry)) {
            cooking->showSave();
            cooking->selectEntry(entry);
            Q_EMIT edited();
        }
    });
}

void InventoryPage::applyOwnTexts() {
    searchBox->setText(ListCaption(script(), "输入名称"));
    setAllButton->setText(gbkText(m_sections.inventory->AllQuantitiesCaption()));
}

// setChecked does not emit clicked, and setText emits nothing when the text stays the same, so the
// option and both count texts are passed to the sections directly.
void InventoryPage::showOptions(const SaveEditorSettings& settings) {
    uniformCount->setChecked(settings.uniformMadeCount);
    cooking->section().SetUniformCount(settings.uniformMadeCount);
    cooking->section().SetCountText(QStringToGbk(madeCount->text()));
    m_sections.inventory->SetAllQuantitiesText(QStringToGbk(countBox->text()));
}

void InventoryPage::collectOptions(SaveEditorSettings& settings) const {
    settings.uniformMadeCount = uniformCount->isChecked();
}

// Grid rows keep the order of Items(). The quantity handler and the search rely on this when they
// convert between row and item number.
void InventoryPage::refresh() {
    const std::vector<InventoryItem>& items = m_sections.inventory->Items();
    m_filling = true;
    // One pass with updates off keeps a full bag (over a thousand rows) quick to show.
    grid->setUpdatesEnabled(false);
    grid->setRowCount(static_cast<int>(items.size()));
    // The category labels are converted once here instead of once per item, and then looked up by
    // item.category, which must lie in 0 to kItemCategoryCount − 1.
    std::array<QString, kItemCategoryCount> categoryLabels;
    for (int c = 0; c < kItemCategoryCount; ++c) {
        categoryLabels[static_cast<std::size_t>(c)] =
            ToQString(m_sections.inventory->GridCategoryLabel(c));
    }
    for (int row = 0; row < static_cast<int>(items.size()); ++row) {
        const InventoryItem& item = items[static_cast<std::size_t>(row)];
        // The position column shows where the item's quantity is, in hexadecimal, not the item's
        // place in the bag.
        grid->setItem(row, 0,
                      GridCell(QString::fromStdString(
                          IntToHex(static_cast<std::int32_t>(item.quantityPos), false))));
        grid->setItem(row, 1, GridCell(GbkToQString(item.code)));
        grid->setItem(row, kNameColumn,
                      GridCell(categoryLabels[static_cast<std::size_t>(item.category)] +
                               ToQString(item.name)));
        // A plain table item has Qt's default flags, which allow editing, so quantities can be
        // typed in place.
        grid->setItem(row, kQuantityColumn, new QTableWidgetItem(QString::number(item.quantity)));
    }
    grid->setUpdatesEnabled(true);
    m_filling = false;
    cooking->showSave();
}

// Changes texts in the existing cells and leaves the rows alone, which keeps the selection and the
// scroll position. It relies on refresh having created the quantity items, and stops at the
// shorter of grid and item list.
void InventoryPage::showQuantities() {
    const std::vector<InventoryItem>& items = m_sections.inventory->Items();
    m_filling = true;
    for (int row = 0; row < grid->rowCount() && row < static_cast<int>(items.size()); ++row) {
        grid->item(row, kQuantityColumn)
            ->setText(QString::number(items[static_cast<std::size_t>(row)].quantity));
    }
    m_filling = false;
}

}  // namespace tw
