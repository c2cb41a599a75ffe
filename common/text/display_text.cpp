/*
 * Picks the conversion a stored GBK text goes through for each editor and tags the bytes with
 * their resulting encoding. ToUtf8 chooses its decoder by that tag alone, so bytes and tag must
 * stay together.
 */
#include "common/text/display_text.hpp"

#include "common/text/codecs.hpp"

namespace tw {

ScreenText SaveEditorDisplayText(DisplayScript script, std::string_view gbk) {
    if (script == DisplayScript::Traditional) {
        return {GbkToBig5Traditional(gbk), TextEncoding::Big5};
    }
    return {std::string(gbk), TextEncoding::Gbk};
}

ScreenText MemoryEditorDisplayText(DisplayScript script, std::string_view gbk) {
    if (script == DisplayScript::Traditional) {
        return {GbkToGbkTraditional(gbk), TextEncoding::Gbk};
    }
    return {std::string(gbk), TextEncoding::Gbk};
}

ScreenText ListDisplayText(DisplayScript script, std::string_view gbk) {
    // Stays in GBK even where SaveEditorDisplayText gives Big5.
    return MemoryEditorDisplayText(script, gbk);
}

std::string ToUtf8(const ScreenText& text) {
    return text.encoding == TextEncoding::Big5 ? Big5ToUtf8(text.bytes) : GbkToUtf8(text.bytes);
}

}  // namespace tw
