/*
 * Keeps a page's fixed texts as UTF-8 sources and renders them again whenever a table is added or
 * the script changes. Each source is turned into GBK, passed through the editor's display function
 * with the current script and shown in its control. Controls need their object names before their
 * captions are registered, since the lookup goes by name.
 */
#include "ui/editor_page.hpp"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "common/text/codecs.hpp"
#include "ui/qt_text.hpp"

namespace tw {

EditorPage::EditorPage(QWidget* parent, DisplayTextFunction displayText)
    : QWidget(parent), m_displayText(displayText) {}

QString EditorPage::text(std::string_view utf8) const {
    // The display function takes GBK, hence the conversion first.
    return ToQString(m_displayText(m_script, Utf8ToGbk(utf8)));
}

QString EditorPage::gbkText(std::string_view gbk) const {
    return ToQString(m_displayText(m_script, gbk));
}

void EditorPage::captions(std::initializer_list<FixedText> table) {
    for (const FixedText& entry : table) {
        m_captions.emplace_back(QString::fromUtf8(entry.control), entry.utf8);
    }
    applyFixedTexts();
}

void EditorPage::headers(QTableWidget* grid, std::initializer_list<const char*> utf8) {
    m_headers.push_back({grid, Qt::Horizontal, {utf8.begin(), utf8.end()}});
    // The count only grows, and it must do so before the labels are applied, because Qt ignores
    // labels beyond the last column.
    grid->setColumnCount(std::max(grid->columnCount(), static_cast<int>(utf8.size())));
    applyFixedTexts();
}

void EditorPage::rowHeaders(QTableWidget* grid, std::initializer_list<const char*> utf8) {
    m_headers.push_back({grid, Qt::Vertical, {utf8.begin(), utf8.end()}});
    grid->setRowCount(std::max(grid->rowCount(), static_cast<int>(utf8.size())));
    applyFixedTexts();
}

void EditorPage::entries(QComboBox* box, std::initializer_list<const char*> utf8) {
    m_entries.push_back({box, {utf8.begin(), utf8.end()}});
    applyFixedTexts();
}

void EditorPage::applyTexts(DisplayScript script) {
    // Set first, because text() reads it; the page's own texts come last and can replace fixed
    // ones.
    m_script = script;
    applyFixedTexts();
    applyOwnTexts();
}

void EditorPage::applyFixedTexts() {
    for (const auto& [control, utf8] : m_captions) {
        // A name without a control gives null, which fails every cast and is skipped.
        QWidget* widget = control == objectName() ? this : findChild<QWidget*>(control);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(text(utf8));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text(utf8));
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(text(utf8));
        }
    }
    for (const Headers& grid : m_headers) {
        QStringList labels;
        for (const std::string& utf8 : grid.utf8) {
            labels << text(utf8);
        }
        if (grid.side == Qt::Horizontal) {
            grid.grid->setHorizontalHeaderLabels(labels);
        } else {
            grid.grid->setVerticalHeaderLabels(labels);
        }
    }
    for (const Entries& list : m_entries) {
        // Keeps the refill from looking like a user's choice.
        const QSignalBlocker quiet(list.box);
        const int chosen = list.box->currentIndex();
        for (int i = 0; i < static_cast<int>(list.utf8.size()); ++i) {
            if (i < list.box->count()) {
                list.box->setItemText(i, text(list.utf8[i]));
            } else {
                list.box->addItem(text(list.utf8[i]));
            }
        }
        // Adding to an empty box selects entry 0; this puts back -1, no choice.
        list.box->setCurrentIndex(chosen);
    }
}

}  // namespace tw
