#pragma once
// Edit boxes bound to a family's GBK text fields: a box shows the field, and what the user
// types goes back into it.

#include <QLineEdit>
#include <QSignalBlocker>
#include <string>

#include "ui/qt_text.hpp"

namespace tw::memory_pages {

// Shows a family's text; an unchanged text is left alone so the caret stays where it is.
inline void ShowGbk(QLineEdit* box, const std::string& gbk) {
    const QString text = GbkToQString(gbk);
    if (box->text() != text) {
        const QSignalBlocker quiet(box);
        box->setText(text);
    }
}

// A box that holds a parameter: every change of its text (typed, or set by the window from
// the settings file) is copied into the field.
inline void KeepInField(QLineEdit* box, std::string& field) {
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [&field](const QString& text) { field = QStringToGbk(text); });
}

}  // namespace tw::memory_pages
