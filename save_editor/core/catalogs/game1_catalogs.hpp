#pragma once
// The sixteen game-1 catalogs: GBK text tables embedded in the program, each replaceable by a
// complete user catalog of the same file name in a "catalogs" folder.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text/display_text.hpp"

namespace tw {

enum class Game1Catalog {
    SideQuests,    // name|number of states|display name|
    BigMap,        // display name padded with spaces to 8 bytes
    Characters,    // code|id|name|
    PetKinds,      // key|name|id|
    Scenes,        // map|scene|map_scene|x|y|z|description|
    Lore,          // display name (洞冥广记)
    PlotDisplay,   // display name (剧情显示)
    Items,         // key|name|
    Spells,        // id|name|
    MainStory,     // step value|display name|
    Bestiary,      // display name (聊斋图录)
    Cooking,       // key|display name|
    Letters,       // key|display name|
    Chivalry,      // key|display name| (侠义榜)
    Manual,        // key|display name|
    Achievements,  // key|display name|
};
inline constexpr std::size_t kGame1CatalogCount = 16;

struct Game1CatalogInfo {
    Game1Catalog catalog;
    std::string_view fileName;
    // The game's row count: a user catalog must hold at least this many rows, and lists over
    // it run over this many at most. Built-in catalogs may hold fewer where only some rows
    // are known.
    std::size_t rowCount;
    // Fields every row of a user catalog must have.
    std::size_t fieldCount;
};

// In the order of Game1Catalog.
extern const std::array<Game1CatalogInfo, kGame1CatalogCount> kGame1Catalogs;

const Game1CatalogInfo& CatalogInfo(Game1Catalog catalog);

// The embedded file of that name, or an empty view.
std::string_view Game1CatalogFile(std::string_view fileName);

class Game1Catalogs {
  public:
    // Rows of the catalog, in order (GBK, without CR LF).
    const std::vector<std::string>& Rows(Game1Catalog catalog) const {
        return m_rows[static_cast<std::size_t>(catalog)];
    }
    // The scene table grows by recorded coordinate rows.
    std::vector<std::string>& MutableRows(Game1Catalog catalog) {
        m_keyIndex[static_cast<std::size_t>(catalog)].reset();
        return m_rows[static_cast<std::size_t>(catalog)];
    }
    // The first row whose field 1 (as CatalogRowField cuts it) equals the key. Each catalog is
    // indexed once, on its first look-up, so a save of many unknown keys reads in linear time.
    std::optional<std::size_t> RowOfKey(Game1Catalog catalog, std::string_view key) const;
    // User catalogs that were found but not used, and why (UTF-8).
    const std::vector<std::string>& Notes() const { return m_notes; }
    void AddNote(std::string note) { m_notes.push_back(std::move(note)); }

  private:
    std::array<std::vector<std::string>, kGame1CatalogCount> m_rows;
    // A cache of look-ups, so it may be filled by const readers.
    mutable std::array<std::optional<std::unordered_map<std::string, std::size_t>>,
                       kGame1CatalogCount>
        m_keyIndex;
    std::vector<std::string> m_notes;
};

// Parses every catalog: a complete user catalog of the same name in a "catalogs" folder below
// one of the folders (searched in order) replaces the built-in one; an incomplete one is
// skipped with a note.
Game1Catalogs LoadCatalogs(const std::vector<std::filesystem::path>& userCatalogFolders);

// Field `column` of a catalog row with the catalog's cut rules (row to its first 1000
// characters, field to its first 100).
std::string_view CatalogRowField(std::string_view row, std::size_t column);

// The display name of a key: field 2 of the first row whose field 1 equals the key exactly;
// "未知" when no row matches, "没有" for an empty key; passed through ListDisplayText. The
// achievement catalog has no empty-key case and gives "未知成就" when no row matches.
ScreenText CatalogLookup(const Game1Catalogs& catalogs, Game1Catalog catalog, std::string_view key,
                         DisplayScript script);

}  // namespace tw
