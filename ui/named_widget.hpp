#pragma once
// Widgets created with their control name as objectName, by which tests and screenshots find
// them.

#include <QString>
#include <QWidget>

namespace tw {

template <typename T>
T* Named(QWidget* parent, const QString& name) {
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

template <typename T>
T* Named(QWidget* parent, const char* utf8Name) {
    return Named<T>(parent, QString::fromUtf8(utf8Name));
}

}  // namespace tw
