#pragma once
// Conversions between the program's byte texts and Qt's strings, at the screen's edge.

#include <QString>
#include <string>
#include <string_view>

#include "common/text/display_text.hpp"

namespace tw {

QString ToQString(const ScreenText& text);
QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);

}  // namespace tw
