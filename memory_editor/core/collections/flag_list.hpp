#pragma once
// One flag list of the pages "书信" and "博物" (letters, chivalry list, entries, mirror
// flowers): read into a check list, every record's field set by the bulk selector, one
// record ticked or unticked, and the chivalry list's counter. What differs between the lists
// is their row of the member table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/collections/flag_list_members.hpp"
#include "memory_editor/core/collections/record_map.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

struct FlagListEntry {
    std::int32_t id = 0;
    std::string text;  // GBK
    bool ticked = false;
};

class FlagList {
  public:
    FlagList(FamilyContext& context, const CollectionListMember& member);

    const CollectionListMember& Member() const { return m_member; }
    const std::vector<FlagListEntry>& Entries() const { return m_entries; }
    // The counter box ("古剑贰侠义编辑框1"), for a list with a counter.
    std::string counterBox;

    // The read button: the check list (and the counter) from the game.
    void Read();
    // The same read without the prompt sound and the code lines: a view shown again after a
    // command wrote the records (the bulk selector).
    void Reread();
    // The bulk selector's entry `position` (the member's captions), for every record.
    void BulkSet(std::size_t position);
    // A check list item changed: the selected position (0 when none is selected) gives the
    // record; its tick field becomes 1 or 0. Nothing when the list has no such record.
    void ToggleRecord(std::optional<std::size_t> selected, bool ticked);
    // The counter box typed: its number written to the counter.
    void WriteCounter(const std::string& text);

    // The record addresses (read on first need, kept until detach).
    const std::vector<Address>& Records() { return m_records.Records(m_context.session); }
    void Detached();

  private:
    void ReadEntries(bool outputCodes);
    std::string RecordName(Address record, std::int32_t id);
    std::string CatalogName(std::int32_t id) const;
    bool FlagSet(Address record, RecordFlag flag);
    void WriteFlag(Address record, RecordFlag flag, std::uint16_t value);

    FamilyContext& m_context;
    const CollectionListMember& m_member;
    RecordMap m_records;
    std::vector<FlagListEntry> m_entries;
};

}  // namespace tw
