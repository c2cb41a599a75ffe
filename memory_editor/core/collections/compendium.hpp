#pragma once
// The monster compendium of the page "博物": the game's array of 24-byte records, listed,
// added to from the monster catalog, bulk-set, deleted and edited. Before any add the array
// is moved into the compendium region of the ScratchArea (room for 395 records); an add
// beyond that room is refused with a notice, and a game array already longer than the region
// is left where it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

inline constexpr std::uint32_t kCompendiumRecordSize = 24;
// Records read into the list at most (the region holds 395).
inline constexpr std::int64_t kMaxCompendiumRecords = 2000;
inline constexpr std::size_t kMonsterFilterCount = 8;
inline constexpr std::size_t kCompendiumBulkCount = 7;
inline constexpr std::size_t kCompendiumFreeDelete = 6;
inline constexpr std::size_t kCompendiumStateCount = 4;

// Record states.
inline constexpr std::int32_t kCompendiumOff = 0;
inline constexpr std::int32_t kCompendiumOn = 1;
inline constexpr std::int32_t kCompendiumCaptureCondition = 10;

struct CompendiumRecord {
    std::int32_t category = 0;
    std::int32_t id = 0;
    std::int32_t state = 0;
    std::int32_t captured = 0;
    std::int32_t defeated = 0;
    std::string text;  // GBK
};

struct CompendiumBoxes {
    std::string captured;            // "古剑贰图鉴编辑框1": the selected record's
    std::string defeated;            // "古剑贰图鉴编辑框2"
    std::string addCaptured = "99";  // "古剑贰图鉴编辑框3": for adds and bulk sets
    std::string addDefeated = "99";  // "古剑贰图鉴编辑框4"
};

class Compendium {
  public:
    explicit Compendium(FamilyContext& context);

    CompendiumBoxes boxes;

    // "读取怪物图鉴": the list from the game.
    void Read();
    const std::vector<CompendiumRecord>& Records() const { return m_records; }
    // The list's selected rows (0-based).
    const std::vector<std::size_t>& SelectedRows() const { return m_selectedRows; }

    // "古剑贰图鉴组合框1": 0 "全", 1-7 the monster categories 0-6; fills the candidates.
    void SelectCategory(std::size_t filter);
    const std::vector<CatalogChoice>& Candidates() const { return m_candidates; }
    // The candidate list activated with those positions selected: adds them (duplicates
    // skipped unless "全" is chosen and every candidate is selected), then reads the list.
    void AddCandidates(const std::vector<std::size_t>& positions);

    // "古剑贰图鉴组合框2".
    std::array<std::string, kCompendiumBulkCount> BulkCaptions() const;
    void Bulk(std::size_t position);
    std::size_t BulkChoice() const { return m_bulkChoice; }

    // "古剑贰图鉴组合框3": the selected record's state (1, 0, 10, 1).
    void SetRecordState(std::size_t position);

    // The list's selection changed (no activation).
    void SelectRows(const std::vector<std::size_t>& rows);
    // The list activated with those rows selected: deleted while "自由删除怪物图鉴" is the
    // bulk choice, else the first one's counts shown.
    void Activate(const std::vector<std::size_t>& rows);
    // The count boxes typed: written to the selected record.
    void EditCaptured(const std::string& text);
    void EditDefeated(const std::string& text);

    void SettingsChanged() { FillCandidates(); }
    void Detached();

  private:
    struct Array {
        Address vector = 0;  // V: first record at + 0, one past the last at + 4
        Address first = 0;
        std::int64_t count = 0;  // whole records between first and end
    };
    enum class AddResult { Added, Duplicate, Full };

    Array ReadArray();
    void ShowList();
    std::string RecordText(std::int32_t category, std::int32_t id) const;
    void FillCandidates();
    // Moves the game's array into the region; false when it cannot (no region, the array
    // does not fit or cannot be read).
    bool Relocate();
    AddResult AddMonster(std::int32_t id, std::int32_t captured, std::int32_t defeated,
                         bool checkDuplicates);
    void AddAll(const std::vector<std::size_t>& positions);
    void DeleteRows(const std::vector<std::size_t>& rows);
    std::optional<Address> SelectedRecord();
    void SetEveryRecord(std::uint32_t offset, std::int32_t value);

    FamilyContext& m_context;
    std::size_t m_filter = 0;
    std::size_t m_bulkChoice = 0;
    std::vector<CatalogChoice> m_candidates;
    std::vector<CompendiumRecord> m_records;
    std::vector<std::size_t> m_selectedRows;
};

}  // namespace tw
