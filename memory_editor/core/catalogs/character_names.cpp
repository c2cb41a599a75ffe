/*
 * Finds a character's name by scanning a small built-in table of id and name rows, with a fixed
 * fallback name for ids it lacks.
 */
#include "memory_editor/core/catalogs/character_names.hpp"

#include <array>
#include <utility>

#include "common/catalog.hpp"
#include "common/text/codecs.hpp"

namespace tw {

std::string BuiltInCharacterName(std::string_view idText) {
    static const std::array<std::string, 9> kRows{
        Utf8ToGbk("101|乐无异|"),
        Utf8ToGbk("102|夏夷则|"),
        Utf8ToGbk("103|闻人羽|"),
        Utf8ToGbk("104|阿阮|"),
        Utf8ToGbk("105|闻人羽|"),
        Utf8ToGbk("107|初七|"),
        Utf8ToGbk("7001|天下第一金刚力士|"),
        Utf8ToGbk("7002|天下第一金刚力士|"),
        Utf8ToGbk("7003|天下第一金刚力士|"),
    };
    for (const std::string& row : kRows) {
        // Compares text, not numbers: "0101" does not find the row of "101".
        if (CatalogField(row, 1) == idText) {
            return std::string(CatalogField(row, 2));
        }
    }
    return Utf8ToGbk("未知人物");
}

}  // namespace tw
