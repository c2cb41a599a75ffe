/*
 * Describes the catalogs, checks replacement files and loads each table from the user's file or
 * the built-in bytes. LoadWith drives both loaders: it asks a callback for a user's text, has
 * CheckGame2CatalogText judge it, falls back to the built-in text when there is none or it is
 * rejected, and records the outcome in Sources(). The kInfos table steers all of this, giving the
 * columns, id rules and row counts. Lookups afterwards scan the rows in order and split fields on
 * demand.
 */
#include "memory_editor/core/catalogs/game2_catalogs.hpp"

#include <charconv>

#include "common/catalog.hpp"
#include "common/file_io.hpp"

namespace tw {

namespace {

using K = Game2CatalogKind;

// File names, shapes and the game's full row counts. Row counts of the built-in files may be
// smaller: they hold only the rows known for certain, and every user of a catalog works with
// whatever row count it has.
constexpr std::array<Game2CatalogInfo, kGame2CatalogCount> kInfos{{
    {K::Scene, "game2_scene.txt", 3, 1, true, 3, 220},
    {K::Coordinate, "game2_coordinate.txt", 7, 1, false, 7, 796},
    {K::Skill, "game2_skill.txt", 3, 2, true, 3, 942},
    {K::Blueprint, "game2_blueprint.txt", 2, 1, true, 2, 21},
    {K::Seed, "game2_seed.txt", 2, 1, true, 2, 17},
    {K::Incense, "game2_incense.txt", 2, 1, true, 2, 16},
    {K::Letter, "game2_letter.txt", 3, 2, true, 3, 51},
    {K::Star, "game2_star.txt", 3, 2, true, 3, 64},
    {K::TableName, "game2_table_name.txt", 2, 1, false, 2, 81},
    {K::LevelAttribute, "game2_level_attribute.txt", 17, 1, true, 0, 300},
    {K::Entry, "game2_entry.txt", 3, 2, true, 3, 60},
    {K::Equipment, "game2_equipment.txt", 3, 2, true, 3, 235},
    {K::Chivalry, "game2_chivalry.txt", 3, 2, true, 3, 93},
    {K::Achievement, "game2_achievement.txt", 3, 2, true, 3, 295},
    {K::Monster, "game2_monster.txt", 3, 2, true, 3, 375},
    {K::Dish, "game2_dish.txt", 3, 2, true, 3, 47},
    {K::Item, "game2_item.txt", 3, 2, true, 3, 638},
    {K::MirrorFlower, "game2_mirror_flower.txt", 3, 2, true, 3, 17},
}};

constexpr bool InfosFollowKindOrder() {
    for (std::size_t i = 0; i < kInfos.size(); ++i) {
        if (static_cast<std::size_t>(kInfos[i].kind) != i) {
            return false;
        }
    }
    return true;
}
// Game2CatalogInfoOf uses the kind as an index into kInfos, so a row out of place would describe
// the wrong catalog. This turns such a slip into a build error.
static_assert(InfosFollowKindOrder());

}  // namespace

std::span<const Game2CatalogInfo> Game2CatalogInfos() {
    return kInfos;
}

const Game2CatalogInfo& Game2CatalogInfoOf(Game2CatalogKind kind) {
    return kInfos[static_cast<std::size_t>(kind)];
}

// The whole field must be the number: "12a", "+5", " 5" and an empty field match nothing, while
// "007" equals 7.
bool FieldEqualsNumber(std::string_view field, std::int64_t id) {
    std::int64_t value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return !field.empty() && error == std::errc() && stop == end && value == id;
}

Game2Catalog::Game2Catalog(Game2CatalogKind kind, std::vector<std::string> rows)
    : m_kind(kind), m_rows(std::move(rows)) {}

// The view points into m_rows, so it must not outlive this catalog or its rows.
std::string_view Game2Catalog::Row(std::size_t index) const {
    return index < m_rows.size() ? std::string_view(m_rows[index]) : std::string_view();
}

std::string_view Game2Catalog::Field(std::size_t index, std::size_t column) const {
    return index < m_rows.size() ? CatalogField(m_rows[index], column) : std::string_view();
}

std::string_view Game2Catalog::Name(std::size_t index) const {
    const std::size_t column = Game2CatalogInfoOf(m_kind).nameColumn;
    // Column 0 marks a catalog without names, such as LevelAttribute, and is answered before any
    // field is looked up.
    return column == 0 ? std::string_view() : Field(index, column);
}

std::optional<std::size_t> Game2Catalog::FindById(std::int64_t id) const {
    // Compares as a number even where numericId is false; rows whose id is not a whole number are
    // then passed over, and FindByText is the way to reach them.
    return FindByNumber(Game2CatalogInfoOf(m_kind).idColumn, id);
}

std::optional<std::size_t> Game2Catalog::FindByNumber(std::size_t column, std::int64_t id) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (FieldEqualsNumber(CatalogField(m_rows[i], column), id)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Game2Catalog::FindByText(std::size_t column,
                                                    std::string_view text) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Here "007" and "7" differ, unlike in FindByNumber.
        if (CatalogField(m_rows[i], column) == text) {
            return i;
        }
    }
    return std::nullopt;
}

std::string CheckGame2CatalogShape(const Game2CatalogInfo& info, std::string_view text) {
    if (text.empty()) {
        return "the file is empty";
    }
    // A file cut off in the middle of its last row fails here.
    if (!text.ends_with("\r\n")) {
        return "the file does not end with CR LF";
    }
    const std::vector<std::string> rows = SplitCatalogRows(text);
    // Stops at the first bad row and names it counting from 1.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        const std::vector<std::string_view> fields = SplitCatalogFields(rows[i]);
        // Extra fields are allowed. This test must come before the id is taken, since idColumn
        // lies within the required columns and the index below relies on that.
        if (fields.size() < info.columns) {
            return where + "fewer than " + std::to_string(info.columns) + " fields";
        }
        std::int64_t unused = 0;
        const std::string_view id = fields[info.idColumn - 1];
        const auto [stop, error] = std::from_chars(id.data(), id.data() + id.size(), unused);
        // The parsed value is not used, just whether the parse took the whole field. Numbers too
        // large for 64 bits fail as well.
        if (info.numericId &&
            (id.empty() || error != std::errc() || stop != id.data() + id.size())) {
            return where + "field " + std::to_string(info.idColumn) + " is not a whole number";
        }
    }
    return {};
}

std::string CheckGame2CatalogText(const Game2CatalogInfo& info, std::string_view text) {
    std::string reason = CheckGame2CatalogShape(info, text);
    const std::size_t rows = SplitCatalogRows(text).size();
    // A fault of form takes precedence over a shortage of rows. A sound scene file with 219 rows
    // gives "219 rows, 220 needed".
    if (reason.empty() && rows < info.gameRows) {
        reason = std::to_string(rows) + " rows, " + std::to_string(info.gameRows) + " needed";
    }
    return reason;
}

namespace {

// Loads every catalog, asking `findUser` for a user's file of each name.
template <typename FindUser>
Game2Catalogs LoadWith(FindUser findUser) {
    Game2Catalogs catalogs;
    for (const Game2CatalogInfo& info : kInfos) {
        Game2CatalogSource source{info.kind, false, {}};
        // Starts from the built-in text, which a user's file replaces after passing its check. The
        // built-in text is not checked, as it may hold fewer rows than the game's table.
        std::string text(Game2CatalogFile(info.fileName));
        if (std::optional<std::string> user = findUser(info.fileName)) {
            source.rejectedReason = CheckGame2CatalogText(info, *user);
            if (source.rejectedReason.empty()) {
                text = std::move(*user);
                source.fromUser = true;
            }
        }
        std::vector<std::string> rows = SplitCatalogRows(text);
        // Cuts surplus rows: a user's scene file of 230 rows keeps its first 220. Shorter built-in
        // tables stay as they are.
        if (rows.size() > info.gameRows) {
            rows.resize(info.gameRows);
        }
        catalogs.Get(info.kind) = Game2Catalog(info.kind, std::move(rows));
        // One entry per pass, so Sources() follows kInfos and with it the order of the kinds.
        catalogs.Sources().push_back(std::move(source));
    }
    return catalogs;
}

}  // namespace

Game2Catalogs LoadGame2Catalogs(const std::vector<std::filesystem::path>& userFolders) {
    return LoadWith(
        [&](std::string_view fileName) { return FindUserCatalog(userFolders, fileName); });
}

Game2Catalogs LoadGame2CatalogsFrom(const std::filesystem::path& catalogFolder) {
    return LoadWith([&](std::string_view fileName) -> std::optional<std::string> {
        // A path built from char8_t text is read as UTF-8, whatever the system's narrow encoding
        // is.
        const std::u8string name(fileName.begin(), fileName.end());
        if (Result<std::string> bytes = ReadWholeFile(catalogFolder / name, kCatalogFileLimit)) {
            return std::move(*bytes);
        }
        // A failed read counts as no file at all: the built-in catalog is used and rejectedReason
        // stays empty.
        return std::nullopt;
    });
}

}  // namespace tw
