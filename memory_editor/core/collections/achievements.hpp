#pragma once
// The page "成就": the achievements map read into a list (all, or one category), the selected
// record's fields shown and edited, bulk writes over the listed records and the total score.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/collections/record_map.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// Offsets in an achievement record.
namespace achievement {
inline constexpr std::uint32_t kCode = 0x00;
inline constexpr std::uint32_t kName = 0x04;
inline constexpr std::uint32_t kMaximumCount = 0x10;
inline constexpr std::uint32_t kDisplayKind = 0x14;
inline constexpr std::uint32_t kCategory = 0x18;
inline constexpr std::uint32_t kScore = 0x20;
inline constexpr std::uint32_t kCurrentCount = 0x24;
inline constexpr std::uint32_t kAchieved = 0x28;
}  // namespace achievement

// Offset of the total score in the achievements map object.
inline constexpr std::uint32_t kAchievementTotalScore = 0x14;
inline constexpr std::size_t kAchievementFilterCount = 6;
inline constexpr std::size_t kAchievementBulkCount = 7;

struct AchievementListEntry {
    std::size_t record = 0;  // record number, 1-based
    std::string text;        // GBK
};

// The boxes and selectors of the selected record.
struct AchievementBoxes {
    std::string code;              // "古剑贰成就编辑框1"
    std::string currentCount;      // "古剑贰成就编辑框2"
    std::string maximumCount;      // "古剑贰成就编辑框3"
    std::string score;             // "古剑贰成就编辑框4"
    std::string bulkValue = "99";  // "古剑贰成就编辑框5"
    std::string address;           // "古剑贰成就编辑框6", hexadecimal
    std::string totalScore;        // "古剑贰成就编辑框7"
    std::int64_t displayKind = 0;  // "古剑贰成就组合框2": 0 progress, 1 count
    std::int64_t category = 0;     // "古剑贰成就组合框3": the field as read
    std::int64_t achieved = 0;     // "古剑贰成就组合框4": 0 off, 1 on
};

// A field the selected record's selectors write.
enum class AchievementChoice { DisplayKind, Category, Achieved };
// A number box that writes the selected record.
enum class AchievementBox { CurrentCount, MaximumCount, Score };

class Achievements {
  public:
    explicit Achievements(FamilyContext& context);

    AchievementBoxes boxes;

    // "古剑贰成就组合框1": 0 every record, 1-5 the records of category position - 1; then
    // the first entry is selected and shown.
    void Read(std::size_t filter);
    const std::vector<AchievementListEntry>& Entries() const { return m_entries; }
    std::optional<std::size_t> Selected() const { return m_selected; }
    // The list activated (or an entry chosen): that entry's details.
    void Select(std::optional<std::size_t> position);

    // A number box typed: written to the selected record.
    void EditBox(AchievementBox box, const std::string& text);
    // The code box typed: kept, never written.
    void EditCode(const std::string& text) { boxes.code = text; }
    // A selector's entry chosen: its position written to the selected record.
    void Choose(AchievementChoice choice, std::size_t position);
    // The total score box typed.
    void EditTotalScore(const std::string& text);

    // The bulk selector's captions ("古剑贰成就组合框5"), three of them with the bulk value.
    std::array<std::string, kAchievementBulkCount> BulkCaptions() const;
    // The bulk entry over every listed record, then the details again.
    void Bulk(std::size_t position);

    void Detached();

  private:
    // The record of the selected entry (position 0 when none); none when the list is empty.
    std::optional<Address> SelectedRecord() const;
    void ShowDetails();
    std::string EntryText(Address record);

    FamilyContext& m_context;
    RecordMap m_records;
    std::vector<Address> m_recordAddresses;
    std::vector<AchievementListEntry> m_entries;
    std::optional<std::size_t> m_selected;
};

}  // namespace tw
