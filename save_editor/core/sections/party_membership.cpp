/*
 * Turns a character code into a list item by walking the character catalog to the first row whose
 * field 1 equals it; the code is carried along unchanged, so an unknown character still keeps its
 * own.
 */
#include "save_editor/core/sections/party_membership.hpp"

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"

namespace tw {

PartyMember CharacterByCode(const Game1Catalogs& catalogs, std::string_view code,
                            DisplayScript script) {
    for (const std::string& row : catalogs.Rows(Game1Catalog::Characters)) {
        if (CatalogRowField(row, 1) == code) {
            return {ListDisplayText(script, CatalogRowField(row, 3)),
                    LeadingInt(CatalogRowField(row, 2)), std::string(code)};
        }
    }
    return {ListDisplayText(script, Utf8ToGbk("未知人物")), -1, std::string(code)};
}

}  // namespace tw
