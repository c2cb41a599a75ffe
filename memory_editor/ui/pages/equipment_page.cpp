/*
 * Edits the equipment bags: the pieces of one slot, the values of the selected piece, and the
 * catalog entries that can be added or swapped in. User actions pass a position or a typed text to
 * EquipmentBags, and the widgets are then redrawn from it, so the page keeps no bag data of its
 * own. applyOwnTexts() fills the selectors and the candidate list, while refresh() shows the slot
 * and its pieces; a change of slot needs both. Details follow the current piece through
 * showDetails().
 */
#include "memory_editor/ui/pages/equipment_page.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "memory_editor/ui/pages/page_widgets.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

namespace {

// Index k stands for the same element here, in kElementLabels, in m_elements and in the bags'
// boxes.elements, so all four orders must agree.
constexpr std::array<const char*, 5> kElementBoxes = {"古剑贰装备编辑框2", "古剑贰装备编辑框3",
                                                      "古剑贰装备编辑框4", "古剑贰装备编辑框5",
                                                      "古剑贰装备编辑框6"};
constexpr std::array<const char*, 5> kElementLabels = {
    "古剑贰装备标签2", "古剑贰装备标签3", "古剑贰装备标签4", "古剑贰装备标签5", "古剑贰装备标签6"};
// The bulk selector's heads, each followed by the bulk value.
constexpr std::array<const char*, 6> kBulkHeads = {"全  部＝", "全部木＝", "全部火＝",
                                                   "全部水＝", "全部土＝", "全部金＝"};

// Extended selection lets the user mark several rows, and activating one then acts on all the
// marked positions.
QListWidget* ChoiceList(QWidget* parent, const char* name) {
    auto* list = Named<QListWidget>(parent, name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// Turns a missing position into -1, which Qt's lists and combo boxes take as no current entry;
// position 2 stays 2.
int Position(const std::optional<std::size_t>& position) {
    return position ? static_cast<int>(*position) : -1;
}

}  // namespace

// The initializers create the widgets in the order in which the header declares them, so the body
// can place them right away. Starting values are set before bind(), so they do not come back to
// the bags as edits.
EquipmentPage::EquipmentPage(QWidget* parent, MemoryPageContext& context)
    : MemoryEditorPage(parent, context),
      m_slot(Named<QComboBox>(this, "古剑贰装备组合框4")),
      m_pieces(ChoiceList(this, "古剑贰装备超级列表框1")),
      m_candidates(ChoiceList(this, "古剑贰装备超级列表框2")),
      m_elements{},
      m_bulkValue(Named<QLineEdit>(this, "古剑贰装备编辑框7")),
      m_bulk(Named<QComboBox>(this, "古剑贰装备组合框3")),
      m_stone(Named<QComboBox>(this, "古剑贰装备组合框2")),
      m_allStones(Named<QComboBox>(this, "古剑贰装备组合框5")),
      m_replace(Named<QComboBox>(this, "古剑贰装备组合框1")),
      m_freeDelete(Named<QCheckBox>(this, "古剑贰全局设置选择框6")) {
    for (std::size_t k = 0; k < m_elements.size(); ++k) {
        m_elements[k] = Named<QLineEdit>(this, kElementBoxes[k]);
    }
    m_bulkValue->setText(GbkToQString(core().equipmentBags.boxes.bulkValue));
    m_freeDelete->setChecked(settings().freeDelete);

    auto* pieces = new QVBoxLayout;
    pieces->addWidget(m_slot);
    pieces->addWidget(m_pieces, 1);
    pieces->addWidget(m_freeDelete);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(pieces, 3);
    layout->addWidget(buildDetails(), 3);
    layout->addWidget(m_candidates, 3);

    captions({{"古剑贰装备分组框1", "属性"},
              {"古剑贰全局设置选择框6", "自由删除装备"},
              {"古剑贰装备标签2", "木"},
              {"古剑贰装备标签3", "火"},
              {"古剑贰装备标签4", "水"},
              {"古剑贰装备标签5", "土"},
              {"古剑贰装备标签6", "金"}});
    // The position of a caption is the slot number that SelectSlot() receives, so this order is
    // fixed. The entries come before the index, because an empty combo box cannot select one.
    entries(m_slot, {"【武器】", "【头部】", "【身体】", "【足部】", "【外装】", "【饰品】"});
    m_slot->setCurrentIndex(static_cast<int>(core().equipmentBags.Slot()));
    bind();
}

QWidget* EquipmentPage::buildDetails() {
    auto* group = Named<QGroupBox>(this, "古剑贰装备分组框1");
    auto* form = new QFormLayout;
    for (std::size_t k = 0; k < m_elements.size(); ++k) {
        form->addRow(Named<QLabel>(this, kElementLabels[k]), m_elements[k]);
    }
    auto* bulk = new QHBoxLayout;
    bulk->addWidget(m_bulk, 1);
    bulk->addWidget(m_bulkValue);
    m_bulkValue->setMaximumWidth(70);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_replace);
    layout->addLayout(form);
    layout->addLayout(bulk);
    layout->addWidget(m_stone);
    layout->addWidget(m_allStones);
    layout->addStretch(1);
    return group;
}

// The lambdas refer to the bags object in core(), not to a local, so they remain usable after this
// method returns. The combo boxes use activated, which fires for a user's choice but not for
// setCurrentIndex(), so redrawing a selector does not edit a piece.
void EquipmentPage::bind() {
    EquipmentBags& bags = core().equipmentBags;
    connect(m_slot, &QComboBox::activated, this, [this, &bags](int slot) {
        // The slot changes first, since both calls below read the bags for the slot now selected.
        bags.SelectSlot(static_cast<std::size_t>(slot));
        applyOwnTexts();  // the candidates of the new slot
        refresh();
    });
    // The piece the boxes edit follows the list's current entry.
    connect(m_pieces, &QListWidget::currentRowChanged, this, [this, &bags](int row) {
        // Row -1 means no current entry. Cast to std::size_t it would become a huge position, so
        // it is skipped and the details stay as they are.
        if (row >= 0) {
            bags.SelectPiece(static_cast<std::size_t>(row));
            showDetails();
        }
    });
    connect(m_pieces, &QListWidget::itemActivated, this, [this, &bags] {
        // Takes every selected row, not just the activated one. The refresh below runs whatever
        // the setting is, so the list also shows the bag after a deletion.
        bags.ActivatePieces(SelectedPositions(m_pieces));
        if (!settings().freeDelete) {
            Q_EMIT commandDone();  // showing the details plays no sound of its own
        }
        refresh();
    });
    connect(m_candidates, &QListWidget::itemActivated, this, [this, &bags] {
        bags.AddCandidates(SelectedPositions(m_candidates));
        refresh();
    });
    for (int k = 1; k <= 5; ++k) {
        // EditElement() gets elements counted from 1, while the array counts from 0: typing in the
        // box at index 0 passes k = 1.
        QLineEdit* box = m_elements[static_cast<std::size_t>(k - 1)];
        connect(box, &QLineEdit::textEdited, this, [this, &bags, box, k] {
            bags.EditElement(k, QStringToGbk(box->text()));
            // Position 0 becomes the selected piece when none was.
            const QSignalBlocker quiet(m_pieces);
            // Without the blocker, this change of row would call SelectPiece() and showDetails()
            // while the user is still typing.
            m_pieces->setCurrentRow(Position(bags.SelectedPiece()));
        });
    }
    connect(m_bulkValue, &QLineEdit::textChanged, this, [this, &bags] {
        // Stored as it is typed, because BulkElementSet() is given only a position. The selector's
        // texts are then rebuilt: with 50 in the box, the head 全部火＝ becomes 全部火＝50.
        bags.boxes.bulkValue = QStringToGbk(m_bulkValue->text());
        applyOwnTexts();
    });
    connect(m_bulk, &QComboBox::activated, this, [this, &bags](int position) {
        bags.BulkElementSet(static_cast<std::size_t>(position));
        showDetails();
    });
    connect(m_stone, &QComboBox::activated, this, [this, &bags](int position) {
        bags.SetSpiritStone(static_cast<std::size_t>(position));
        showDetails();
    });
    connect(m_allStones, &QComboBox::activated, this, [this, &bags](int position) {
        bags.SetAllSpiritStones(static_cast<std::size_t>(position));
        showDetails();
    });
    connect(m_replace, &QComboBox::activated, this, [this, &bags](int position) {
        bags.ReplaceEquipment(static_cast<std::size_t>(position));
        refresh();
    });
    connect(m_freeDelete, &QCheckBox::clicked, this, &EditorPage::optionClicked);
}

void EquipmentPage::applyOwnTexts() {
    const EquipmentBags& bags = core().equipmentBags;
    QStringList bulk;
    for (const char* head : kBulkHeads) {
        bulk << text(head) + m_bulkValue->text();
    }
    // The present index is handed over with the new texts, as this refill runs on each change of
    // the bulk value and should not lose the user's choice.
    FillSelector(m_bulk, bulk, m_bulk->currentIndex());
    QStringList candidates;
    for (const CatalogChoice& choice : bags.Candidates()) {
        candidates << gbkText(choice.text);
    }
    FillList(m_candidates, candidates);
    // Built from the same texts as the candidate list, so a position means the same item in both.
    FillSelector(m_replace, candidates, Position(bags.boxes.replace));
    QStringList stones;
    for (const CatalogChoice& choice : bags.SpiritStones()) {
        stones << gbkText(choice.text);
    }
    FillSelector(m_stone, stones, Position(bags.boxes.spiritStone));
    // The two stone selectors differ only in the wording of position 0, so m_stone has to be
    // filled before this change. With no stones there is no element 0 to replace.
    if (!stones.isEmpty()) {
        stones[0] = text("全部没有灵石");
    }
    FillSelector(m_allStones, stones, m_allStones->currentIndex());
}

void EquipmentPage::refresh() {
    SelectQuietly(m_slot, static_cast<int>(core().equipmentBags.Slot()));
    showPieces();
}

void EquipmentPage::showPieces() {
    const EquipmentBags& bags = core().equipmentBags;
    QStringList texts;
    for (const BagPiece& piece : bags.Pieces()) {
        texts << gbkText(piece.text);
    }
    {
        const QSignalBlocker quiet(m_pieces);
        FillList(m_pieces, texts);
        m_pieces->clearSelection();
        m_pieces->setCurrentRow(Position(bags.SelectedPiece()));
    }
    // The row was set with signals blocked, so the currentRowChanged handler did not show the
    // details.
    showDetails();
}

void EquipmentPage::showDetails() {
    const EquipmentBags& bags = core().equipmentBags;
    for (std::size_t k = 0; k < m_elements.size(); ++k) {
        const QString value = GbkToQString(bags.boxes.elements[k]);
        // setText() moves the cursor to the end even when the text is equal, so a box that already
        // shows the value is left alone.
        if (m_elements[k]->text() != value) {
            m_elements[k]->setText(value);
        }
    }
    // These two describe the selected piece and follow it; m_bulk and m_allStones act on many
    // pieces and keep their last choice.
    SelectQuietly(m_stone, Position(bags.boxes.spiritStone));
    SelectQuietly(m_replace, Position(bags.boxes.replace));
}

}  // namespace tw::memory_pages
