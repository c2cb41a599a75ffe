#pragma once
// The save editor's texts on screen: captions through DisplayText, list entries and tab
// captions through ListDisplayText, both from the UTF-8 literals of the window.

#include <QString>
#include <string_view>

#include "common/text/codecs.hpp"
#include "common/text/display_text.hpp"
#include "ui/qt_text.hpp"

namespace tw {

inline QString Caption(DisplayScript script, std::string_view utf8) {
    return ToQString(SaveEditorDisplayText(script, Utf8ToGbk(utf8)));
}

inline QString ListCaption(DisplayScript script, std::string_view utf8) {
    return ToQString(ListDisplayText(script, Utf8ToGbk(utf8)));
}

}  // namespace tw
