/*
 * Ties a FlagList to a read button, a bulk selector, a list of check boxes and, if the list has
 * one, a counter box. Input goes to the FlagList first; after a read or a bulk change, refresh()
 * copies its entries back to the widgets. applyTexts() sets the captions and ends with a refresh,
 * because the entry texts also pass through the page.
 */
#include "memory_editor/ui/pages/flag_list_controls.hpp"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "memory_editor/ui/pages/page_widgets.hpp"
#include "ui/named_widget.hpp"
#include "ui/qt_text.hpp"

namespace tw::memory_pages {

// The page is the context of the connections, but their lambdas use this object, so it must live
// as long as the page can deliver signals. The list is held by reference and must outlive it too.
FlagListControls::FlagListControls(EditorPage* page, FlagList& list, const std::string& prefix)
    : bulk(Named<QComboBox>(page, (prefix + "组合框1").c_str())),
      read(Named<QPushButton>(page, (prefix + "超级按钮1").c_str())),
      checks(Named<QListWidget>(page, (prefix + "选择列表框1").c_str())),
      counter(nullptr),
      box(new QWidget(page)),
      m_page(page),
      m_list(list) {
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(read, 1);
    top->addWidget(bulk, 1);
    layout->addLayout(top);
    if (list.Member().counterOffset) {
        counter = Named<QLineEdit>(page, (prefix + "编辑框1").c_str());
        layout->addWidget(counter);
        // The counter writes the game when the user types it, not when a read shows it.
        QObject::connect(counter, &QLineEdit::textEdited, page,
                         [this](const QString& text) { m_list.WriteCounter(QStringToGbk(text)); });
    }
    layout->addWidget(checks, 1);

    QObject::connect(read, &QPushButton::clicked, page, [this] {
        m_list.Read();
        refresh();
    });
    // The bulk entry writes every record; the list shows what the game holds now.
    QObject::connect(bulk, &QComboBox::activated, page, [this](int position) {
        m_list.BulkSet(static_cast<std::size_t>(position));
        m_list.Reread();
        refresh();
    });
    // A ticked or unticked entry switches its own record.
    QObject::connect(checks, &QListWidget::itemChanged, page, [this](QListWidgetItem* entry) {
        const int row = checks->row(entry);
        {
            const QSignalBlocker quiet(checks);
            checks->setCurrentRow(row);
        }
        // The row serves as the record's position, which holds because refresh() puts entry i in
        // row i.
        m_list.ToggleRecord(static_cast<std::size_t>(row), entry->checkState() == Qt::Checked);
    });
}

void FlagListControls::applyTexts() {
    read->setText(m_page->text(m_list.Member().readCaption));
    QStringList captions;
    for (const FlagBulkChoice& choice : m_list.Member().bulk) {
        captions << m_page->text(choice.caption);
    }
    FillSelector(bulk, captions);
    refresh();
}

void FlagListControls::refresh() {
    const std::vector<FlagListEntry>& entries = m_list.Entries();
    // Setting texts and check states raises itemChanged, whose handler would toggle records the
    // user never touched.
    const QSignalBlocker quiet(checks);
    // Items are made anew only when the count differs, say 0 shown and 12 entries. Otherwise they
    // are reused, which keeps the current row and the scroll position.
    if (checks->count() != static_cast<int>(entries.size())) {
        checks->clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto* entry = new QListWidgetItem(checks);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        QListWidgetItem* entry = checks->item(static_cast<int>(i));
        entry->setText(m_page->gbkText(entries[i].text));
        entry->setCheckState(entries[i].ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (counter != nullptr) {
        ShowText(counter, GbkToQString(m_list.counterBox));
    }
}

}  // namespace tw::memory_pages
