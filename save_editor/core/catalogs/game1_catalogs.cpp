/*
 * Loads the catalogs as lists of GBK rows and answers look-ups by key. LoadCatalogs takes each
 * catalog from a complete user file, or else from the embedded one, and leaves a note when a user
 * file is turned down. CatalogLookup then asks RowOfKey for the row, through an index built on the
 * first look-up, and cuts the display name out with CatalogRowField.
 */
#include "save_editor/core/catalogs/game1_catalogs.hpp"

#include <optional>

#include "common/catalog.hpp"
#include "common/text/codecs.hpp"

namespace tw {

// CatalogInfo uses the enum value as an index into this table, so an entry out of order would give
// a catalog another one's file name and limits.
const std::array<Game1CatalogInfo, kGame1CatalogCount> kGame1Catalogs{{
    {Game1Catalog::SideQuests, "game1_side_quests.txt", 46, 3},
    {Game1Catalog::BigMap, "game1_big_map.txt", 36, 1},
    {Game1Catalog::Characters, "game1_characters.txt", 17, 3},
    {Game1Catalog::PetKinds, "game1_pet_kinds.txt", 7, 3},
    {Game1Catalog::Scenes, "game1_scenes.txt", 424, 7},
    {Game1Catalog::Lore, "game1_lore.txt", 399, 1},
    {Game1Catalog::PlotDisplay, "game1_plot_display.txt", 313, 1},
    {Game1Catalog::Items, "game1_items.txt", 1160, 2},
    {Game1Catalog::Spells, "game1_spells.txt", 149, 2},
    {Game1Catalog::MainStory, "game1_main_story.txt", 186, 2},
    {Game1Catalog::Bestiary, "game1_bestiary.txt", 164, 1},
    {Game1Catalog::Cooking, "game1_cooking.txt", 63, 2},
    {Game1Catalog::Letters, "game1_letters.txt", 113, 2},
    {Game1Catalog::Chivalry, "game1_chivalry.txt", 128, 2},
    {Game1Catalog::Manual, "game1_manual.txt", 110, 2},
    {Game1Catalog::Achievements, "game1_achievements.txt", 170, 2},
}};

namespace {

constexpr std::size_t kRowCharacters = 1000;
constexpr std::size_t kFieldCharacters = 100;

// The first `count` GBK characters (a byte of 0x80 or more starts a two-byte character).
std::string_view FirstGbkCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        // A lone byte of 0x80 or more at the end of the text still counts as two, which can carry
        // i one past the size; the substr below limits it. With "A", a two-byte character and
        // count 2, i ends at 3.
        i += static_cast<unsigned char>(text[i]) >= 0x80 ? 2 : 1;
    }
    return text.substr(0, i < text.size() ? i : text.size());
}

// The rows of a user catalog when it is complete: at least the catalog's row count, each of
// those rows with the catalog's fields. Otherwise the reason it is not used.
std::optional<std::vector<std::string>> CompleteRows(const Game1CatalogInfo& info,
                                                     std::string_view text, std::string& reason) {
    std::vector<std::string> rows = SplitCatalogRows(text);
    if (rows.size() < info.rowCount) {
        reason =
            std::to_string(rows.size()) + " rows, " + std::to_string(info.rowCount) + " needed";
        return std::nullopt;
    }
    // Surplus rows go before the field check, so a malformed line behind the needed rows does not
    // reject the file.
    rows.resize(info.rowCount);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (SplitCatalogFields(rows[i]).size() < info.fieldCount) {
            reason = "row " + std::to_string(i + 1) + " has fewer than " +
                     std::to_string(info.fieldCount) + " fields";
            return std::nullopt;
        }
    }
    return rows;
}

}  // namespace

const Game1CatalogInfo& CatalogInfo(Game1Catalog catalog) {
    return kGame1Catalogs[static_cast<std::size_t>(catalog)];
}

Game1Catalogs LoadCatalogs(const std::vector<std::filesystem::path>& userCatalogFolders) {
    Game1Catalogs catalogs;
    for (const Game1CatalogInfo& info : kGame1Catalogs) {
        // A reference into the catalog's own storage, so assigning to rows below fills it in
        // place.
        std::vector<std::string>& rows = catalogs.MutableRows(info.catalog);
        if (const std::optional<std::string> user =
                FindUserCatalog(userCatalogFolders, info.fileName)) {
            std::string reason;
            if (std::optional<std::vector<std::string>> complete =
                    CompleteRows(info, *user, reason)) {
                rows = std::move(*complete);
                continue;
            }
            catalogs.AddNote("user catalog " + std::string(info.fileName) + " not used: " + reason);
        }
        rows = SplitCatalogRows(Game1CatalogFile(info.fileName));
        // Fewer rows than rowCount are accepted here without a note, unlike in a user catalog.
        if (rows.size() > info.rowCount) {
            rows.resize(info.rowCount);
        }
    }
    return catalogs;
}

std::string_view CatalogRowField(std::string_view row, std::size_t column) {
    // The row is cut before the field is taken, so a field that crosses the row's 1000th character
    // loses its tail even when it is shorter than 100 characters.
    return FirstGbkCharacters(CatalogField(FirstGbkCharacters(row, kRowCharacters), column),
                              kFieldCharacters);
}

std::optional<std::size_t> Game1Catalogs::RowOfKey(Game1Catalog catalog,
                                                   std::string_view key) const {
    const auto index = static_cast<std::size_t>(catalog);
    // MutableRows drops this index when it hands out the rows. Changes made through a reference
    // kept from before a look-up are not seen until MutableRows is called again.
    std::optional<std::unordered_map<std::string, std::size_t>>& keys = m_keyIndex[index];
    if (!keys) {
        keys.emplace();
        const std::vector<std::string>& rows = m_rows[index];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            keys->emplace(std::string(CatalogRowField(rows[i], 1)), i);  // the first row wins
        }
    }
    // Stored keys are cut to 100 characters but the asked key is not, so a longer key finds
    // nothing.
    const auto found = keys->find(std::string(key));
    return found == keys->end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

ScreenText CatalogLookup(const Game1Catalogs& catalogs, Game1Catalog catalog, std::string_view key,
                         DisplayScript script) {
    // Converted once, on the first call, to GBK like the catalog rows, so both kinds of text reach
    // ListDisplayText in the same encoding.
    static const std::string kUnknown = Utf8ToGbk("未知");
    static const std::string kNone = Utf8ToGbk("没有");
    static const std::string kUnknownAchievement = Utf8ToGbk("未知成就");
    const bool achievements = catalog == Game1Catalog::Achievements;
    // An empty achievement key goes on to the look-up, where it can match a row whose field 1 is
    // empty.
    if (key.empty() && !achievements) {
        return ListDisplayText(script, kNone);
    }
    if (const std::optional<std::size_t> row = catalogs.RowOfKey(catalog, key)) {
        return ListDisplayText(script, CatalogRowField(catalogs.Rows(catalog)[*row], 2));
    }
    return ListDisplayText(script, achievements ? kUnknownAchievement : kUnknown);
}

}  // namespace tw
