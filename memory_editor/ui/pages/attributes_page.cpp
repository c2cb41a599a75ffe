/*
 * Builds the attributes page and ties its grids, selectors and boxes to the core's party data. The
 * constructor makes the widgets, arranges them in three columns, sets their texts and connects the
 * handlers last. A handler passes the user's choice or text to the core, and the show functions
 * copy the resulting state back into the widgets. Filling a grid blocks that grid's signals, so a
 * redraw is not taken for an edit. The core counts rows and slots from 1 while the widgets count
 * from 0, hence the shifts by one in the handlers.
 */
#include "memory_editor/ui/pages/attributes_page.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "memory_editor/core/party/attribute_table.hpp"
#include "ui/grid_cells.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// The equipped slots' labels: their equipment categories, slot 1 to 7.
constexpr std::array<const char*, kEquipmentSlots> kSlotLabelNames = {
    "古剑贰属性装备标签1", "古剑贰属性装备标签2", "古剑贰属性装备标签3", "古剑贰属性装备标签4",
    "古剑贰属性装备标签5", "古剑贰属性装备标签6", "古剑贰属性装备标签7"};

// The prefix is decoded as UTF-8 because the widget names are Chinese literals; the number follows
// without a separator.
QString Name(const char* prefix, std::size_t number) {
    return QString::fromUtf8(prefix) + QString::number(number);
}

// Gives the page's three grids the same look; the column count and titles come later, from the
// constructor.
QTableWidget* Grid(QWidget* parent, const char* name) {
    auto* grid = Named<QTableWidget>(parent, name);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    CompactRows(grid);
    return grid;
}

}  // namespace

// The build functions arrange widgets that already exist, so they rely on the initializer list and
// on the slot loop below. Texts and entries are set before the bind functions run, which keeps
// this first filling away from the handlers.
AttributesPage::AttributesPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      m_character(Named<OpeningComboBox>(this, "古剑贰属性组合框1")),
      m_attributes(Grid(this, "古剑贰属性高级表格1")),
      m_bulk(Named<QComboBox>(this, "古剑贰属性组合框2")),
      m_bulkText(Named<QLineEdit>(this, "古剑贰属性编辑框1")),
      m_restore(Named<QPushButton>(this, "古剑贰属性超级按钮1")),
      m_incense(Named<QComboBox>(this, "古剑贰属性组合框3")),
      m_time{Named<QLineEdit>(this, "古剑贰属性编辑框2"),
             Named<QLineEdit>(this, "古剑贰属性编辑框3"),
             Named<QLineEdit>(this, "古剑贰属性编辑框4")},
      m_slots{},
      m_skills(Grid(this, "古剑贰技能高级表格1")),
      m_skill(Named<QComboBox>(m_skills->viewport(), "古剑贰技能组合框1")),
      m_stars(Grid(this, "古剑贰星蕴高级表格1")),
      m_starState(Named<QComboBox>(m_stars->viewport(), "古剑贰星蕴组合框1")),
      m_starElement(Named<QComboBox>(m_stars->viewport(), "古剑贰星蕴组合框2")) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i] = Named<QComboBox>(this, Name("古剑贰物品组合框", i + 1));
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildAttributes(), 5);
    layout->addWidget(buildEquipment(), 4);
    layout->addWidget(buildSkillsAndStars(), 5);

    captions({{"古剑贰属性超级按钮1", "基础属性恢复"},
              {"古剑贰属性分组框1", "属性"},
              {"古剑贰属性分组框2", "装备"},
              {"古剑贰属性分组框3", "温泉"},
              {"古剑贰属性标签2", "时"},
              {"古剑贰属性标签3", "分"},
              {"古剑贰属性标签4", "秒"},
              {"古剑贰属性装备标签1", "【武器】"},
              {"古剑贰属性装备标签2", "【头部】"},
              {"古剑贰属性装备标签3", "【身体】"},
              {"古剑贰属性装备标签4", "【足部】"},
              {"古剑贰属性装备标签5", "【饰品】"},
              {"古剑贰属性装备标签6", "【饰品】"},
              {"古剑贰属性装备标签7", "【外装】"}});
    headers(m_attributes, {"", "名称", "数值"});
    headers(m_skills, {"技能代码", "技能名称"});
    headers(m_stars, {"名称", "强化", "星蕴"});
    // The call without a section number applies to all columns, so the exception for the narrow
    // marker column has to come after it. In the other order column 0 would be stretched again.
    m_attributes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_attributes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_attributes->setColumnWidth(0, 20);
    m_skills->setColumnWidth(0, 70);
    m_stars->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (QTableWidget* grid : {m_attributes, m_stars}) {
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The first five entries name a state and the last five repeat it for all nodes, five
    // positions further on: 2 is lit, 7 is all lit. The position is handed to ChooseStarState()
    // unchanged, so the order must not change on one side alone.
    entries(m_starState, {"不能点亮", "可以点亮", "已经点亮", "强化1级", "强化2级", "全部不能点亮",
                          "全部可以点亮", "全部已经点亮", "全部强化1级", "全部强化2级"});
    // Built the same way with six elements: position 5 and position 11 name the same element, for
    // one node and for all. ChooseStarElement() receives the bare position.
    entries(m_starElement,
            {"空", "木", "火", "水", "金", "土", "全空", "全木", "全火", "全水", "全金", "全土"});
    // These three selectors are children of the grids' viewports and belong to no layout. They
    // stay hidden until a click on a cell puts them over it.
    m_skill->hide();
    m_starState->hide();
    m_starElement->hide();

    bindAttributes();
    bindHotSpringAndSlots();
    bindSkillsAndStars();
}

QWidget* AttributesPage::buildAttributes() {
    auto* group = Named<QGroupBox>(this, "古剑贰属性分组框1");
    m_attributes->setRowCount(kAttributeRows);
    // Set before bindAttributes() connects textChanged, so the core's own text is not sent back to
    // it.
    m_bulkText->setText(GbkToQString(core().partyCharacters.BulkText()));
    m_bulkText->setMaximumWidth(70);
    auto* bulk = new QHBoxLayout;
    bulk->addWidget(m_bulk, 1);
    bulk->addWidget(m_bulkText);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_character);
    layout->addWidget(m_attributes, 1);
    layout->addLayout(bulk);
    layout->addWidget(m_restore);
    return group;
}

QWidget* AttributesPage::buildEquipment() {
    auto* column = new QWidget(this);
    auto* slotGroup = Named<QGroupBox>(this, "古剑贰属性分组框2");
    auto* slotLayout = new QGridLayout(slotGroup);
    for (std::size_t slot = 0; slot < m_slots.size(); ++slot) {
        const int row = static_cast<int>(slot);
        slotLayout->addWidget(Named<QLabel>(this, kSlotLabelNames[slot]), row, 0);
        slotLayout->addWidget(m_slots[slot], row, 1);
        m_slots[slot]->setMinimumContentsLength(8);
    }
    slotLayout->setColumnStretch(1, 1);

    auto* spring = Named<QGroupBox>(this, "古剑贰属性分组框3");
    auto* springLayout = new QGridLayout(spring);
    // Spans six columns because the row below holds three pairs of a box and its label.
    springLayout->addWidget(m_incense, 0, 0, 1, 6);
    for (std::size_t i = 0; i < m_time.size(); ++i) {
        // Box i goes to column 2i and its label to the next one: the minutes, i = 1, take columns
        // 2 and 3. The labels are numbered from 2, so i = 1 gets label 3.
        const int at = 2 * static_cast<int>(i);
        springLayout->addWidget(m_time[i], 1, at);
        springLayout->addWidget(Named<QLabel>(this, Name("古剑贰属性标签", i + 2)), 1, at + 1);
    }

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slotGroup);
    layout->addWidget(spring);
    layout->addStretch(1);
    return column;
}

QWidget* AttributesPage::buildSkillsAndStars() {
    auto* column = new QWidget(this);
    // Row 0 holds the star points, so node n sits in row n and the grid needs one row more than
    // there are nodes.
    m_stars->setRowCount(kStarNodes + 1);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_skills, 1);
    layout->addWidget(m_stars, 1);
    return column;
}

// Connects the attribute column. The handlers hold a reference to the party object in the core,
// which has to outlive them, and those that change several values at once end with a redraw.
void AttributesPage::bindAttributes() {
    PartyCharacters& party = core().partyCharacters;
    connect(m_character, &OpeningComboBox::opening, this, [this] {
        // Without an attached game the party list is neither read nor shown again, and the
        // selector keeps the entries it has.
        if (attached()) {
            core().partyLists.RefreshPartyLists();
            showParty();
            Q_EMIT edited();  // the level-up page's selector holds the same party
        }
    });
    connect(m_character, &QComboBox::activated, this, [this, &party](int position) {
        party.SelectCharacter(position);
        refresh();
        Q_EMIT edited();  // the basic values were shown again
    });
    // The signal also carries the column and the previous cell; the handler takes the new row
    // alone.
    connect(m_attributes, &QTableWidget::currentCellChanged, this, [this, &party](int row) {
        // Taken before the selection below, so that the test concerns the state the user's move
        // found. The grid is redrawn when the first row's marker was empty at that moment.
        const bool wasEmpty = party.attributes[0].marker.empty();
        party.SelectAttributeCell(row + 1);
        if (wasEmpty) {
            showAttributes();
        }
    });
    // Qt raises itemChanged for writes by the program as well. showAttributes() blocks the grid's
    // signals while it fills the cells, so its own values do not arrive here as edits.
    connect(m_attributes, &QTableWidget::itemChanged, this, [&party](QTableWidgetItem* cell) {
        // Column 2 holds the values; a change to a marker or a name is no attribute edit.
        if (cell->column() == 2) {
            party.SelectAttributeCell(cell->row() + 1);  // the edited cell is the chosen one
            party.EditAttribute(QStringToGbk(cell->text()));
        }
    });
    connect(m_bulk, &QComboBox::activated, this, [this, &party](int item) {
        party.BulkSet(item);
        showAttributes();
    });
    // Listens to textChanged rather than textEdited, so a bulk text set by showAttributes() or by
    // a click on a skill also reaches applyOwnTexts() and renews the bulk selector's entries.
    connect(m_bulkText, &QLineEdit::textChanged, this, [this, &party] {
        party.SetBulkText(QStringToGbk(m_bulkText->text()));
        applyOwnTexts();
    });
    connect(m_restore, &QPushButton::clicked, this, [this, &party] {
        party.RestoreBaseAttributes();
        showAttributes();
    });
}

void AttributesPage::bindHotSpringAndSlots() {
    PartyCharacters& party = core().partyCharacters;
    for (QLineEdit* box : m_time) {
        // An edit in one box sends hours, minutes and seconds together, so the core gets a whole
        // time. As textEdited is not raised by setText(), showHotSpringAndSlots() can fill the
        // boxes without writing the time back.
        connect(box, &QLineEdit::textEdited, this, [this, &party] {
            party.EditHotSpringTime(QStringToGbk(m_time[0]->text()),
                                    QStringToGbk(m_time[1]->text()),
                                    QStringToGbk(m_time[2]->text()));
        });
    }
    connect(m_incense, &QComboBox::activated, this, [this, &party](int position) {
        party.ChooseIncense(position);
        showHotSpringAndSlots();
    });
    // The loop uses the core's slot numbers, from 1; the array index is one less, so slot 7 is
    // m_slots[6]. The number is captured by value because the handler runs long after the loop has
    // ended.
    for (int slot = 1; slot <= kEquipmentSlots; ++slot) {
        connect(m_slots[static_cast<std::size_t>(slot - 1)], &QComboBox::activated, this,
                [this, &party, slot](int position) {
                    party.ChooseEquipment(slot, position);
                    showHotSpringAndSlots();
                });
    }
}

void AttributesPage::bindSkillsAndStars() {
    PartyCharacters& party = core().partyCharacters;
    // The click goes to the core first, which decides whether the selector is wanted for this cell
    // and which entry it shows. The widget is then placed from that answer, so the order of these
    // calls matters.
    const auto clickSkill = [this, &party](int row, int column) {
        party.ClickSkillCell(row + 1, column);
        const FloatingSelector& selector = party.SkillSelector();
        PlaceOverCell(m_skill, m_skills, row, column, selector.visible);
        SelectQuietly(m_skill, selector.selection);
        // The click can leave another bulk text in the core. The comparison spares an unchanged
        // box a setText(), which would move the cursor to the end and clear the undo history.
        if (m_bulkText->text() != GbkToQString(party.BulkText())) {
            m_bulkText->setText(GbkToQString(party.BulkText()));
        }
    };
    connect(m_skills, &QTableWidget::cellClicked, this, clickSkill);
    // The second press of a quick pair is reported as a double click, so both signals share the
    // handler.
    connect(m_skills, &QTableWidget::cellDoubleClicked, this, clickSkill);
    connect(m_skill, &QComboBox::activated, this, [this, &party](int position) {
        party.ChooseSkill(position);
        showSkills();
    });

    // Both selectors are dealt with on a click, because the one this cell does not use may still
    // stand over an earlier cell. ClickStarCell() runs first, since the visibility and selection
    // of both are read afterwards.
    const auto clickStar = [this, &party](int row, int column) {
        party.ClickStarCell(row + 1, column);
        PlaceOverCell(m_starState, m_stars, row, column, party.StarStateSelector().visible);
        SelectQuietly(m_starState, party.StarStateSelector().selection);
        PlaceOverCell(m_starElement, m_stars, row, column, party.StarElementSelector().visible);
        SelectQuietly(m_starElement, party.StarElementSelector().selection);
    };
    connect(m_stars, &QTableWidget::cellClicked, this, clickStar);
    connect(m_stars, &QTableWidget::cellDoubleClicked, this, clickStar);
    connect(m_stars, &QTableWidget::itemChanged, this, [&party](QTableWidgetItem* cell) {
        // Row 0, column 1 is the star points cell, the one showStars() makes editable. Nodes
        // change through the two floating selectors instead.
        if (cell->row() == 0 && cell->column() == 1) {
            party.EditStarPoints(QStringToGbk(cell->text()));
        }
    });
    connect(m_starState, &QComboBox::activated, this, [this, &party](int position) {
        party.ChooseStarState(position);
        showStars();
    });
    connect(m_starElement, &QComboBox::activated, this, [this, &party](int position) {
        party.ChooseStarElement(position);
        showStars();
    });
}

// Refills the selectors whose entries come from the core and passes the selection along with the
// new list, so a renewal of the texts does not lose it.
void AttributesPage::applyOwnTexts() {
    const PartyCharacters& party = core().partyCharacters;
    QStringList bulk;
    for (const std::string& item : party.BulkItems()) {
        bulk << gbkText(item);
    }
    // The core's selection is not asked for here: the widget's own index is read before
    // FillSelector() runs and handed back to it.
    FillSelector(m_bulk, bulk, m_bulk->currentIndex());
    const auto texts = [this](const std::vector<SelectorEntry>& entries) {
        QStringList list;
        for (const SelectorEntry& entry : entries) {
            list << gbkText(entry.text);
        }
        return list;
    };
    FillSelector(m_incense, texts(party.IncenseEntries()), party.IncenseSelection());
    for (int slot = 1; slot <= kEquipmentSlots; ++slot) {
        FillSelector(m_slots[static_cast<std::size_t>(slot - 1)], texts(party.SlotEntries(slot)),
                     party.SlotSelection(slot));
    }
    FillSelector(m_skill, texts(party.SkillEntries()), party.SkillSelector().selection);
}

void AttributesPage::refresh() {
    showParty();
    showAttributes();
    showHotSpringAndSlots();
    showSkills();
    showStars();
}

void AttributesPage::showParty() {
    QStringList names;
    for (const SelectorEntry& entry : core().partyLists.Characters()) {
        names << gbkText(entry.text);
    }
    FillSelector(m_character, names, core().partyLists.SelectedCharacter());
}

// Copies the attribute rows into the grid. It runs after a bulk set or a restore, as those can
// change rows other than the chosen one.
void AttributesPage::showAttributes() {
    const PartyCharacters& party = core().partyCharacters;
    // Covers m_attributes alone. The bulk text box below still emits textChanged, which is needed
    // to renew the bulk selector's entries.
    const QSignalBlocker quiet(m_attributes);
    for (int row = 0; row < kAttributeRows; ++row) {
        const AttributeCell& cell = party.attributes[static_cast<std::size_t>(row)];
        SetCell(m_attributes, row, 0, GbkToQString(cell.marker));
        // Labels are looked up by row number from 1, while the attributes array is indexed from 0.
        SetCell(m_attributes, row, 1, gbkText(CharacterAttributeLabel(row + 1)));
        SetCell(m_attributes, row, 2, GbkToQString(cell.value), /*editable=*/true);
    }
    if (m_bulkText->text() != GbkToQString(party.BulkText())) {
        m_bulkText->setText(GbkToQString(party.BulkText()));
    }
}

void AttributesPage::showHotSpringAndSlots() {
    const PartyCharacters& party = core().partyCharacters;
    const std::array<const std::string*, 3> time = {&party.hotSpringHours, &party.hotSpringMinutes,
                                                    &party.hotSpringSeconds};
    for (std::size_t i = 0; i < m_time.size(); ++i) {
        m_time[i]->setText(GbkToQString(*time[i]));
    }
    SelectQuietly(m_incense, party.IncenseSelection());
    for (int slot = 1; slot <= kEquipmentSlots; ++slot) {
        SelectQuietly(m_slots[static_cast<std::size_t>(slot - 1)], party.SlotSelection(slot));
    }
}

void AttributesPage::showSkills() {
    const PartyCharacters& party = core().partyCharacters;
    const std::vector<SkillRow>& rows = party.SkillRows();
    const QSignalBlocker quiet(m_skills);
    // The number of skills varies, so the grid is resized to the rows at hand; an empty list
    // leaves no rows.
    m_skills->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        SetCell(m_skills, row, 0, GbkToQString(rows[static_cast<std::size_t>(row)].id));
        SetCell(m_skills, row, 1, gbkText(rows[static_cast<std::size_t>(row)].name));
    }
    // A redraw may hide the selector but does not bring it up, since the cell it belongs over is
    // known only to the click handler.
    if (!party.SkillSelector().visible) {
        m_skill->hide();
    }
}

void AttributesPage::showStars() {
    const PartyCharacters& party = core().partyCharacters;
    const QSignalBlocker quiet(m_stars);
    SetCell(m_stars, 0, 0, text("星蕴点数"));
    SetCell(m_stars, 0, 1, GbkToQString(party.starPoints), /*editable=*/true);
    const std::vector<StarRow>& rows = party.StarRows();
    for (int node = 1; node <= kStarNodes; ++node) {
        // Stands in for nodes the core has no row for. With two rows read, node 3 and those after
        // it are shown from this default row, which overwrites whatever the cells showed before.
        const StarRow empty;
        // Both branches are const objects of the same type, so the reference binds to one of them
        // directly and no row is copied.
        const StarRow& row = node <= static_cast<int>(rows.size())
                                 ? rows[static_cast<std::size_t>(node - 1)]
                                 : empty;
        SetCell(m_stars, node, 0, gbkText(row.name));
        SetCell(m_stars, node, 1, gbkText(row.state));
        SetCell(m_stars, node, 2, gbkText(row.element));
    }
    if (!party.StarStateSelector().visible) {
        m_starState->hide();
    }
    if (!party.StarElementSelector().visible) {
        m_starElement->hide();
    }
}

}  // namespace tw::memory_pages
