#pragma once
// List fillers that keep the user's position and emit no change while they fill.

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <vector>

#include "memory_editor/ui/pages/page_widgets.hpp"

namespace tw::memory_pages {

// Sets a selector's entries and its chosen position (-1: none).
inline void SetEntries(QComboBox* box, const QStringList& texts, int chosen) {
    const QSignalBlocker quiet(box);
    if (box->count() != texts.size()) {
        box->clear();
        box->addItems(texts);
    } else {
        for (int i = 0; i < texts.size(); ++i) {
            box->setItemText(i, texts[i]);
        }
    }
    box->setCurrentIndex(chosen < texts.size() ? chosen : -1);
}

// A selector filled for the first time shows its first entry.
inline void SetEntries(QComboBox* box, const QStringList& texts) {
    SetEntries(box, texts, box->count() == 0 ? 0 : box->currentIndex());
}

// Sets a list's rows; rows already there are renamed in place so that their selection stays.
inline void SetRows(QListWidget* list, const QStringList& texts) {
    const QSignalBlocker quiet(list);
    if (list->count() != texts.size()) {
        list->clear();
        list->addItems(texts);
        return;
    }
    for (int i = 0; i < texts.size(); ++i) {
        list->item(i)->setText(texts[i]);
    }
}

// Sets a line edit's text only when it differs (no cursor jump while the user types).
template <typename Box>
void ShowText(Box* box, const QString& text) {
    if (box->text() != text) {
        box->setText(text);
    }
}

// The selected rows of a list in the order the user selected them.
inline std::vector<int> SelectedRows(const QListWidget* list) {
    std::vector<int> rows;
    for (const QListWidgetItem* item : list->selectedItems()) {
        rows.push_back(list->row(item));
    }
    return rows;
}

}  // namespace tw::memory_pages
