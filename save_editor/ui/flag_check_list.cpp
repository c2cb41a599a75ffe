/*
 * Mirrors one flag-list section as checkable rows. showSave() copies the section's items into the
 * rows, and a tick by the user goes back through SetTicked. Rows are flat while the section groups
 * its items by entry, so the methods convert using ItemsPerEntry().
 */
#include "save_editor/ui/flag_check_list.hpp"

#include "save_editor/core/sections/flag_list.hpp"
#include "ui/qt_text.hpp"

namespace tw {

FlagCheckList::FlagCheckList(QWidget* parent, const char* name, OpenSave& save,
                             const InstalledSections& sections, FlagListId list)
    : QListWidget(parent), m_save(save), m_sections(sections), m_list(list) {
    setObjectName(QString::fromUtf8(name));
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // itemChanged also fires when showSave() sets flags, texts and ticks, and those must not
        // be written back.
        if (m_filling) {
            return;
        }
        if (section().SetTicked(m_save, row(item), item->checkState() == Qt::Checked)) {
            Q_EMIT edited();
        }
    });
}

FlagListSection& FlagCheckList::section() const {
    // Looked up on each call and not stored, so the list follows m_sections if its sections are
    // replaced.
    return *m_sections.flagLists[static_cast<std::size_t>(m_list)];
}

void FlagCheckList::showSave() {
    m_filling = true;
    const FlagListSection& list = section();
    // Reuse the rows: a list of a few hundred items is refilled after every command.
    const int count = list.ItemCount();
    while (this->count() > count) {
        // takeItem hands ownership to the caller, so the row must be deleted here.
        delete takeItem(this->count() - 1);
    }
    while (this->count() < count) {
        auto* item = new QListWidgetItem(this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    const int perEntry = list.ItemsPerEntry();
    for (int k = 0; k < count; ++k) {
        // With two items per entry, row 5 is item 1 of entry 2 (5 / 2 and 5 % 2).
        const FlagItem& flag = list.Entries()[static_cast<std::size_t>(k / perEntry)]
                                   .items[static_cast<std::size_t>(k % perEntry)];
        QListWidgetItem* entry = item(k);
        entry->setText(ToQString(list.ItemText(k)));
        entry->setCheckState(flag.ticked ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void FlagCheckList::selectEntry(int entry) {
    setCurrentRow(entry * section().ItemsPerEntry());
}

int FlagCheckList::selectedEntry() const {
    const int selected = currentRow();
    // Any row of an entry gives that entry: with two items each, rows 4 and 5 both give 2.
    return selected < 0 ? -1 : selected / section().ItemsPerEntry();
}

}  // namespace tw
