#pragma once
// The eighteen game-2 catalogs: GBK text tables carried inside the program (or replaced by the
// user's own complete files), loaded once per memory editor window and looked up by id.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class Game2CatalogKind {
    Scene,
    Coordinate,
    Skill,
    Blueprint,
    Seed,
    Incense,
    Letter,
    Star,
    TableName,
    LevelAttribute,
    Entry,
    Equipment,
    Chivalry,
    Achievement,
    Monster,
    Dish,
    Item,
    MirrorFlower,
};
inline constexpr std::size_t kGame2CatalogCount = 18;

struct Game2CatalogInfo {
    Game2CatalogKind kind;
    std::string_view fileName;  // built-in file name, also the name of a user's replacement
    std::size_t columns;        // fields every row holds
    std::size_t idColumn;       // column the lookup by id compares (1-based)
    bool numericId;             // whether that column holds decimal integers
    std::size_t nameColumn;     // column holding the row's name; 0 when the rows have none
    std::size_t gameRows;       // row count of the game's full table
};

// Every catalog's description, in the order of Game2CatalogKind.
std::span<const Game2CatalogInfo> Game2CatalogInfos();
const Game2CatalogInfo& Game2CatalogInfoOf(Game2CatalogKind kind);

// The built-in bytes of a catalog file (compiled into the program); empty when unknown.
std::string_view Game2CatalogFile(std::string_view fileName);

// One catalog: its row texts; fields are split from a row when asked for.
class Game2Catalog {
  public:
    Game2Catalog() = default;
    Game2Catalog(Game2CatalogKind kind, std::vector<std::string> rows);

    Game2CatalogKind Kind() const { return m_kind; }
    std::size_t RowCount() const { return m_rows.size(); }
    const std::vector<std::string>& Rows() const { return m_rows; }
    // Row `index` (0-based); empty when out of range.
    std::string_view Row(std::size_t index) const;
    // Field `column` (1-based) of row `index` (0-based); empty when either is out of range.
    std::string_view Field(std::size_t index, std::size_t column) const;
    // The row's name (see Game2CatalogInfo::nameColumn).
    std::string_view Name(std::size_t index) const;

    // 0-based index of the first row whose id column equals the id as a number.
    std::optional<std::size_t> FindById(std::int64_t id) const;
    // 0-based index of the first row whose given column equals the id as a number.
    std::optional<std::size_t> FindByNumber(std::size_t column, std::int64_t id) const;
    // 0-based index of the first row whose given column equals the text exactly.
    std::optional<std::size_t> FindByText(std::size_t column, std::string_view text) const;

  private:
    Game2CatalogKind m_kind = Game2CatalogKind::Scene;
    std::vector<std::string> m_rows;
};

// Whether a field holds a decimal integer (optional minus sign, digits) equal to the id.
bool FieldEqualsNumber(std::string_view field, std::int64_t id);

// What is wrong with a catalog text's form (CR LF at the end, the catalog's fields in every
// row, a whole number in its id column); empty when nothing is.
std::string CheckGame2CatalogShape(const Game2CatalogInfo& info, std::string_view text);
// Why a user's catalog file cannot replace the built-in one: its form, or fewer rows than the
// game's table has; empty when it is complete.
std::string CheckGame2CatalogText(const Game2CatalogInfo& info, std::string_view text);

struct Game2CatalogSource {
    Game2CatalogKind kind;
    bool fromUser = false;       // the user's file replaced the built-in one
    std::string rejectedReason;  // a user's file was found but not used, and why
};

// The eighteen catalogs of one memory editor window.
class Game2Catalogs {
  public:
    const Game2Catalog& Get(Game2CatalogKind kind) const {
        return m_catalogs[static_cast<std::size_t>(kind)];
    }
    Game2Catalog& Get(Game2CatalogKind kind) { return m_catalogs[static_cast<std::size_t>(kind)]; }
    // Where each catalog came from, in the order of Game2CatalogKind.
    const std::vector<Game2CatalogSource>& Sources() const { return m_sources; }
    std::vector<Game2CatalogSource>& Sources() { return m_sources; }

  private:
    std::array<Game2Catalog, kGame2CatalogCount> m_catalogs;
    std::vector<Game2CatalogSource> m_sources;
};

// Loads every catalog: a complete user file named like the built-in one in a "catalogs"
// folder below one of the given folders (searched in order) replaces it, its rows beyond the
// game's row count left out; an incomplete one is reported in Sources() and the built-in
// catalog is used.
Game2Catalogs LoadGame2Catalogs(const std::vector<std::filesystem::path>& userFolders);
// The same with the user's files directly in one folder (emberlock --catalogs DIR).
Game2Catalogs LoadGame2CatalogsFrom(const std::filesystem::path& catalogFolder);

}  // namespace tw
