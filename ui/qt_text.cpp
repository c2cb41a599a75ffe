/*
 * Converts between the program's texts and QString, with UTF-8 as the step between in both
 * directions.
 */
#include "ui/qt_text.hpp"

#include "common/text/codecs.hpp"

namespace tw {

QString ToQString(const ScreenText& text) {
    return QString::fromStdString(ToUtf8(text));
}

QString GbkToQString(std::string_view gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string QStringToGbk(const QString& text) {
    return Utf8ToGbk(text.toStdString());
}

}  // namespace tw
