/*
 * Shows the stacks of one bag in an editable grid beside the cooking values and dish lists, and
 * carries edits of both to the core. Handlers hand text or positions to core().items and then
 * redraw the affected half with showStacks() or showCooking(). Programmatic updates must not look
 * like edits: the grid is filled with its signals blocked, and the cooking value boxes listen to
 * textEdited, which setText does not emit. The list of dishes to learn is filled by
 * applyOwnTexts() and not by showCooking(), so a new category needs both calls.
 */
#include "memory_editor/ui/pages/items_page.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/text/codecs.hpp"
#include "memory_editor/ui/pages/page_widgets.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

std::string Gbk(const QLineEdit* box) {
    return QStringToGbk(box->text());
}

// Several rows can be selected together, so one activation can learn or forget a group of dishes.
QListWidget* ChoiceList(QWidget* parent, const char* name) {
    auto* list = Named<QListWidget>(parent, name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

}  // namespace

// The two build functions come first because they create the group boxes and labels named in the
// captions below. The bind functions come last, so the initial texts and selections do not run the
// handlers.
ItemsPage::ItemsPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      m_bag(Named<QComboBox>(this, "古剑贰物品组合框13")),
      m_grid(Named<QTableWidget>(this, "古剑贰物品高级表格1")),
      m_allCount(Named<QLineEdit>(this, "古剑贰搜索编辑框3")),
      m_setAll(Named<QPushButton>(this, "古剑贰物品超级按钮1")),
      m_searchText(Named<QLineEdit>(this, "古剑贰物品编辑框1")),
      m_search(Named<QPushButton>(this, "古剑贰物品超级按钮2")),
      m_readCooking(Named<QPushButton>(this, "古剑贰烹饪超级按钮1")),
      m_level(Named<QLineEdit>(this, "古剑贰烹饪编辑框1")),
      m_experience(Named<QLineEdit>(this, "古剑贰烹饪编辑框2")),
      m_kitchen(Named<QLineEdit>(this, "古剑贰烹饪编辑框3")),
      m_threshold(Named<QLineEdit>(this, "古剑贰烹饪编辑框4")),
      m_bulkExperience(Named<QLineEdit>(this, "古剑贰烹饪编辑框5")),
      m_bulk(Named<QComboBox>(this, "古剑贰烹饪组合框1")),
      m_category(Named<QComboBox>(this, "古剑贰烹饪组合框2")),
      m_learned(ChoiceList(this, "古剑贰烹饪超级列表框1")),
      m_dishes(ChoiceList(this, "古剑贰烹饪超级列表框2")) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildItems(), 3);
    layout->addWidget(buildCooking(), 2);

    captions({{"古剑贰物品分组框1", "物品"},
              {"古剑贰烹饪分组框1", "烹饪"},
              {"古剑贰物品超级按钮2", "搜索物品"},
              {"古剑贰烹饪超级按钮1", "读取烹饪"},
              {"古剑贰烹饪标签1", "烹饪等级"},
              {"古剑贰烹饪标签2", "烹饪经验"},
              {"古剑贰烹饪标签3", "厨房等级"},
              {"古剑贰烹饪标签4", "升级经验"}});
    headers(m_grid, {"序号", "代码", "名称", "数量"});
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    entries(m_bag, {"恢复", "攻击", "辅助", "商品", "家园", "剧情1", "剧情2", "宝物", "灵石"});
    entries(m_category, {"【全部】", "【点心】", "【汤羹】", "【菜肴】", "【饭食】"});
    entries(m_bulk, {"烹饪全部开启", "烹饪全部关闭"});
    // The bag selector starts on the kind the core already holds, so it agrees with the stacks
    // that showStacks() will show.
    m_bag->setCurrentIndex(static_cast<int>(core().items.itemBags.Kind()));
    m_category->setCurrentIndex(0);
    // The bulk entries are commands, not a state, so none of them is shown as chosen at the start.
    SelectQuietly(m_bulk, -1);

    bindItems();
    bindCooking();
}

QWidget* ItemsPage::buildItems() {
    auto* group = Named<QGroupBox>(this, "古剑贰物品分组框1");
    m_grid->setRowCount(0);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->verticalHeader()->hide();
    CompactRows(m_grid);
    m_allCount->setText(QString::fromUtf8(core().items.itemBags.allCountText));
    m_allCount->setMaximumWidth(70);

    auto* top = new QHBoxLayout;
    top->addWidget(m_bag, 1);
    top->addWidget(m_allCount);
    top->addWidget(m_setAll);
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchText, 1);
    search->addWidget(m_search);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(search);
    return group;
}

// Builds the cooking half and returns its group box for the page's layout. The bulk experience is
// put in its box here, before bindCooking() connects that box, so the handler does not run for it.
QWidget* ItemsPage::buildCooking() {
    auto* group = Named<QGroupBox>(this, "古剑贰烹饪分组框1");
    const CookingBoxes& boxes = core().items.cooking.boxes;
    m_bulkExperience->setText(GbkToQString(boxes.bulkExperience));
    m_bulkExperience->setMaximumWidth(70);

    auto* values = new QFormLayout;
    values->addRow(Named<QLabel>(this, "古剑贰烹饪标签1"), m_level);
    values->addRow(Named<QLabel>(this, "古剑贰烹饪标签2"), m_experience);
    values->addRow(Named<QLabel>(this, "古剑贰烹饪标签3"), m_kitchen);
    values->addRow(Named<QLabel>(this, "古剑贰烹饪标签4"), m_threshold);
    auto* bulk = new QHBoxLayout;
    bulk->addWidget(m_bulk, 1);
    bulk->addWidget(m_bulkExperience);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_learned);
    lists->addWidget(m_dishes);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_readCooking);
    layout->addLayout(values);
    layout->addLayout(bulk);
    layout->addWidget(m_category);
    layout->addLayout(lists, 1);
    return group;
}

void ItemsPage::bindItems() {
    ItemBags& items = core().items.itemBags;
    // The position in the selector is the bag kind itself, so the order of the bag entries must
    // follow the core's numbering.
    connect(m_bag, &QComboBox::activated, this, [this, &items](int kind) {
        items.SelectKind(static_cast<std::size_t>(kind));
        showStacks();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        m_row = row + 1;  // the grid's data rows are 1..n
        m_column = column;
    });
    // Runs for each changed item, so showStacks() blocks it while filling. The row is made 1-based
    // for the core and the column stays 0-based: a new count in the third row calls EditCell(3, 3,
    // text).
    connect(m_grid, &QTableWidget::itemChanged, this, [this, &items](QTableWidgetItem* cell) {
        m_row = cell->row() + 1;
        m_column = cell->column();
        items.EditCell(static_cast<std::size_t>(m_row), static_cast<std::size_t>(m_column),
                       QStringToGbk(cell->text()));
    });
    connect(m_allCount, &QLineEdit::textChanged, this, [this, &items] {
        items.allCountText = Gbk(m_allCount);
        m_setAll->setText(text("全部数量=") + m_allCount->text());
    });
    // The counts are changed in the core, so the grid has to be redrawn to show them.
    connect(m_setAll, &QPushButton::clicked, this, [this, &items] {
        items.SetAllCounts();
        showStacks();
    });
    connect(m_search, &QPushButton::clicked, this, [this, &items] {
        // The result counts data rows from 1, leaving 0 for the header.
        const std::size_t row = items.FindInGrid(Gbk(m_searchText));
        if (row == 0) {
            // The header row: nothing of the data is selected, the grid shows its top.
            m_grid->clearSelection();
            m_grid->scrollToTop();
        } else {
            // A result of 4 is grid row 3. Column 2 holds the name, and making it the current cell
            // also scrolls it into view.
            m_grid->setCurrentCell(static_cast<int>(row) - 1, 2);
        }
    });
}

void ItemsPage::bindCooking() {
    Cooking& cooking = core().items.cooking;
    connect(m_readCooking, &QPushButton::clicked, this, [this, &cooking] {
        cooking.ReadCooking();
        // The boxes are updated before commandDone is emitted, so whoever listens finds the page
        // already showing the values read.
        showCooking();
        Q_EMIT commandDone();
    });
    connect(m_category, &QComboBox::activated, this, [this, &cooking](int category) {
        cooking.SelectCategory(static_cast<std::size_t>(category));
        // The category decides which dishes Dishes() lists, and applyOwnTexts() is what refills
        // that list. showCooking() alone would leave the former category's dishes on view.
        applyOwnTexts();
        showCooking();
    });
    connect(m_dishes, &QListWidget::itemActivated, this, [this, &cooking] {
        // All selected positions are sent, not only that of the activated item. They index the
        // list as filled from Dishes(), so the list must not be refilled or sorted between the
        // selection and this call.
        cooking.LearnDishes(SelectedPositions(m_dishes));
        showCooking();
    });
    connect(m_learned, &QListWidget::itemActivated, this, [this, &cooking] {
        cooking.ForgetDishes(SelectedPositions(m_learned));
        showCooking();
    });
    connect(m_bulk, &QComboBox::activated, this, [this, &cooking](int position) {
        if (position == 0) {
            m_dishes->selectAll();  // "烹饪全部开启" chooses every listed dish
        }
        // Position 0 opens all, 1 closes all and 2 is the experience entry that applyOwnTexts()
        // adds.
        cooking.BulkCooking(static_cast<std::size_t>(position));
        showCooking();
    });
    connect(m_bulkExperience, &QLineEdit::textChanged, this, [this, &cooking] {
        cooking.boxes.bulkExperience = Gbk(m_bulkExperience);
        // The third bulk entry carries this number in its text, so it is rewritten on every
        // change.
        applyOwnTexts();
    });
    // textEdited fires for typing alone. With textChanged, the setText calls in showCooking()
    // would write the values just read back through these handlers.
    connect(m_level, &QLineEdit::textEdited, this,
            [this, &cooking] { cooking.WriteLevel(Gbk(m_level)); });
    connect(m_experience, &QLineEdit::textEdited, this,
            [this, &cooking] { cooking.WriteExperience(Gbk(m_experience)); });
    connect(m_kitchen, &QLineEdit::textEdited, this,
            [this, &cooking] { cooking.WriteKitchen(Gbk(m_kitchen)); });
    connect(m_threshold, &QLineEdit::textEdited, this, [this, &cooking] {
        cooking.WriteThreshold(Gbk(m_threshold));
        // From the top level on there is no next threshold: the box shows "0" again.
        if (cooking.boxes.threshold != Gbk(m_threshold)) {
            // This setText does not emit textEdited, so the handler does not call itself.
            m_threshold->setText(GbkToQString(cooking.boxes.threshold));
        }
    });
}

// Rebuilds the texts that join a translated caption with a number, the search hint and the list of
// dishes. It is also called by the handlers for the category and the bulk experience, so it has to
// work when repeated.
void ItemsPage::applyOwnTexts() {
    m_setAll->setText(text("全部数量=") + m_allCount->text());
    // The name box starts with the hint "输入名称" as its text; a script switch shows the hint
    // in the new script while the user has not typed a name.
    const QString hint = text("输入名称");
    // m_searchHint is still the hint of the previous call here, so it must be replaced only after
    // this comparison. On the first call it is empty and so is the box, which then receives the
    // hint.
    if (m_searchText->text().isEmpty() || m_searchText->text() == m_searchHint) {
        m_searchText->setText(hint);
    }
    m_searchHint = hint;
    const QString third = text("烹饪经验全为") + m_bulkExperience->text();
    // The constructor gives the selector two entries, so the first call appends the third and
    // leaves nothing selected. Later calls only rename it, which keeps the current selection.
    if (m_bulk->count() > 2) {
        m_bulk->setItemText(2, third);
    } else {
        const QSignalBlocker quiet(m_bulk);
        m_bulk->addItem(third);
        m_bulk->setCurrentIndex(-1);
    }
    // Row n of the list is element n of Dishes(), the numbering LearnDishes() is given.
    QStringList dishes;
    for (const CatalogChoice& dish : core().items.cooking.Dishes()) {
        dishes << gbkText(dish.text);
    }
    FillList(m_dishes, dishes);
}

void ItemsPage::refresh() {
    showStacks();
    showCooking();
}

void ItemsPage::showStacks() {
    const std::vector<ItemStack>& stacks = core().items.itemBags.Stacks();
    // Each SetCell below could emit itemChanged, which would send the shown values to EditCell()
    // as if the user had typed them.
    const QSignalBlocker quiet(m_grid);
    m_grid->setRowCount(static_cast<int>(stacks.size()));
    for (int row = 0; row < static_cast<int>(stacks.size()); ++row) {
        const ItemStack& stack = stacks[static_cast<std::size_t>(row)];
        // The number shown is the core's 1-based row, the same one that FindInGrid() returns and
        // EditCell() takes.
        SetCell(m_grid, row, 0, QString::number(row + 1));
        SetCell(m_grid, row, 1, QString::number(stack.id));
        SetCell(m_grid, row, 2, gbkText(stack.name));
        SetCell(m_grid, row, 3, QString::number(stack.count), /*editable=*/true);
    }
}

void ItemsPage::showCooking() {
    const Cooking& cooking = core().items.cooking;
    m_level->setText(GbkToQString(cooking.boxes.level));
    m_experience->setText(GbkToQString(cooking.boxes.experience));
    m_kitchen->setText(GbkToQString(cooking.boxes.kitchen));
    m_threshold->setText(GbkToQString(cooking.boxes.threshold));
    QStringList learned;
    for (const CatalogChoice& dish : cooking.Learned()) {
        learned << gbkText(dish.text);
    }
    FillList(m_learned, learned);
    // Selections are dropped after each command, so positions chosen earlier are not sent again
    // with the next activation.
    m_learned->clearSelection();
    m_dishes->clearSelection();
}

}  // namespace tw::memory_pages
