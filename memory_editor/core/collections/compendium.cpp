/*
 * Shows and changes an array of fixed-size monster records that lives in the game's memory,
 * reached through a vector object holding a first and an end pointer. Operations on the array
 * fetch those pointers anew and keep no address between calls, so a moved or resized array is
 * picked up. Adding first moves the array into the scratch region, then appends records and
 * advances the end pointer; deleting closes the gaps and pulls the end back. The row numbers in
 * m_selectedRows pick the record that edits go to, and m_bulkChoice decides whether activating the
 * list deletes rows or shows counts.
 */
#include "memory_editor/core/collections/compendium.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/battle/battle_names.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// Byte offsets inside one 24-byte record. The word at 0x00 has no name here; AddMonster sets it to
// zero.
constexpr std::uint32_t kCategory = 0x04;
constexpr std::uint32_t kId = 0x08;
constexpr std::uint32_t kState = 0x0C;
constexpr std::uint32_t kCaptured = 0x10;
constexpr std::uint32_t kDefeated = 0x14;

// Indexed by the selector's position, so positions 0 and 3 both write kCompendiumOn.
constexpr std::array<std::int32_t, kCompendiumStateCount> kRecordStates{
    kCompendiumOn, kCompendiumOff, kCompendiumCaptureCondition, kCompendiumOn};

// Pointers are stored in the game as 32-bit words, so an address has to take this form before
// WriteInt32 can store it.
std::int32_t Word(Address address) {
    return static_cast<std::int32_t>(address);
}

// Records lie back to back: index 3 is 72 bytes past the first. An index equal to the count gives
// the end address, which AddMonster and DeleteRows use.
Address RecordAt(Address first, std::int64_t index) {
    return At(first, index * kCompendiumRecordSize);
}

// std::unique drops only neighbouring duplicates, so the sort must come first: {4, 1, 4} becomes
// {1, 4}. DeleteRows depends on this order for its binary search and for front() and back() being
// the lowest and highest row.
std::vector<std::size_t> SortedUnique(std::vector<std::size_t> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

// Candidates come from the catalog and the settings alone, so they can be filled before a game is
// attached.
Compendium::Compendium(FamilyContext& context) : m_context(context) {
    FillCandidates();
}

// Drops only what was tied to the game's array. The candidates, filter, bulk choice and box texts
// stay for the next attachment.
void Compendium::Detached() {
    m_records.clear();
    m_selectedRows.clear();
}

// Follows two pointers: the word at the attachment's address gives the vector object, whose words
// at + 0 and + 4 give the first record and the end.
Compendium::Array Compendium::ReadArray() {
    GameSession& game = m_context.session;
    Array array;
    array.vector = At(game.ReadInt32(At(game.Attachment().compendiumPointerAddress, 0)), 0);
    const std::int32_t first = game.ReadInt32(array.vector);
    const std::int32_t end = game.ReadInt32(At(array.vector, 4));
    array.first = At(first, 0);
    // Subtracting as unsigned avoids signed overflow when the two addresses lie on either side of
    // 0x80000000. An end before the first gives a negative length and so a count of 0.
    const std::int32_t bytes = static_cast<std::int32_t>(static_cast<std::uint32_t>(end) -
                                                         static_cast<std::uint32_t>(first));
    // Integer division drops an incomplete trailing record: 100 bytes count as 4 records.
    array.count = bytes > 0 ? bytes / static_cast<std::int32_t>(kCompendiumRecordSize) : 0;
    return array;
}

// A monster the catalog knows is named from its id alone; the category argument matters only in
// the fallback. There, categories 0 to 6 map to labels 1 to 7 and others get the placeholder
// label.
std::string Compendium::RecordText(std::int32_t category, std::int32_t id) const {
    if (m_context.catalogs.Get(Game2CatalogKind::Monster).FindById(id)) {
        return EnemyFighterName(m_context.catalogs, id, m_context.Settings().categoryLabels);
    }
    // An id the catalog lacks shows the record's own category.
    const std::string label =
        category >= 0 && category <= 6
            ? std::string(Game2CategoryLabel(Game2LabelList::Monsters, category + 1))
            : Utf8ToGbk("【未】");
    return label + "=" + IntText(id);
}

void Compendium::FillCandidates() {
    m_candidates.clear();
    const Game2Catalog& monsters = m_context.catalogs.Get(Game2CatalogKind::Monster);
    for (std::size_t row = 0; row < monsters.RowCount(); ++row) {
        // Filter 0 takes every row; otherwise filter f matches category f - 1, so filter 3 lists
        // the monsters whose field 1 is 2.
        if (m_filter == 0 ||
            FieldEqualsNumber(monsters.Field(row, 1), static_cast<std::int64_t>(m_filter) - 1)) {
            const std::int32_t id = LeadingInt(monsters.Field(row, 2));
            m_candidates.push_back({id, EnemyFighterName(m_context.catalogs, id,
                                                         m_context.Settings().categoryLabels)});
        }
    }
}

void Compendium::SelectCategory(std::size_t filter) {
    SoundWhenDone sound(m_context.feedback);
    // An out-of-range filter leaves the earlier one in force, and the candidates are then rebuilt
    // from that.
    if (filter < kMonsterFilterCount) {
        m_filter = filter;
    }
    FillCandidates();
}

// Rebuilds m_records from the game in array order, so a row number in the list is also the
// record's index in the array. Without an attached game the earlier list stays.
void Compendium::ShowList() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    GameSession::Snapshot snapshot(game);
    const Array array = ReadArray();
    m_records.clear();
    // The cap bounds the loop when the pointers give an implausibly large count.
    for (std::int64_t k = 0; k < std::min(array.count, kMaxCompendiumRecords); ++k) {
        const Address record = RecordAt(array.first, k);
        CompendiumRecord shown;
        shown.category = game.ReadInt32(At(record, kCategory));
        shown.id = game.ReadInt32(At(record, kId));
        shown.state = game.ReadInt32(At(record, kState));
        shown.captured = game.ReadInt32(At(record, kCaptured));
        shown.defeated = game.ReadInt32(At(record, kDefeated));
        shown.text = RecordText(shown.category, shown.id);
        m_records.push_back(std::move(shown));
    }
}

void Compendium::Read() {
    SoundWhenDone sound(m_context.feedback);
    ShowList();
}

bool Compendium::Relocate() {
    GameSession& game = m_context.session;
    const std::int64_t region = game.Attachment().scratch.compendiumRegion;
    if (region <= 0) {
        return false;
    }
    const Address target = At(region, 0);
    const Array array = ReadArray();
    // Already moved by an earlier add; copying again is needless and the pointers are right.
    if (array.first == target) {
        return true;
    }
    // A game compendium longer than the region stays where it is: copying it would run over
    // the regions behind.
    if (array.count > kCompendiumRegionCapacity) {
        m_context.feedback.Notice(Utf8ToGbk("游戏的怪物图鉴比图鉴区还长，不能再添加"));
        return false;
    }
    const std::uint32_t bytes = static_cast<std::uint32_t>(array.count) * kCompendiumRecordSize;
    if (bytes > 0) {
        // (A read of length 0 would read to the end of the memory region.)
        const ByteRun records = game.ReadBytes(array.first, bytes);
        // A short read stops the move before anything is written, so the game keeps using its own
        // array.
        if (records.size() != bytes) {
            return false;
        }
        game.WriteBytes(target, records);
    }
    // The pointers change only after the records are in place, so the vector does not refer to the
    // region before it is filled. With 10 records the end becomes target + 240; with none, both
    // pointers equal target.
    game.WriteInt32(array.vector, Word(target));
    game.WriteInt32(At(array.vector, 4), Word(At(target, bytes)));
    return true;
}

// Appends one record at the end of the array. Relocate must have succeeded before, since an array
// outside the region is answered with Full.
Compendium::AddResult Compendium::AddMonster(std::int32_t id, std::int32_t captured,
                                             std::int32_t defeated, bool checkDuplicates) {
    GameSession& game = m_context.session;
    // Read again on each call, so n includes the records added earlier in the same batch and the
    // duplicate check sees them too.
    const Array array = ReadArray();
    const std::int64_t n = array.count;
    if (checkDuplicates) {
        for (std::int64_t k = 0; k < std::min(n, kMaxCompendiumRecords); ++k) {
            if (game.ReadInt32(At(RecordAt(array.first, k), kId)) == id) {
                // The record already present becomes the selected row; after a batch with several
                // duplicates, the last one found stays selected.
                m_selectedRows = {static_cast<std::size_t>(k)};
                return AddResult::Duplicate;
            }
        }
    }
    // Only a compendium in the region grows, and only while the region has room: the
    // record past the last one would lie in the challenge region.
    const Address region = At(m_context.session.Attachment().scratch.compendiumRegion, 0);
    if (array.first != region || n >= kCompendiumRegionCapacity) {
        return AddResult::Full;
    }
    const Address record = RecordAt(array.first, n);
    game.WriteInt32(At(record, 0x00), 0);
    game.WriteInt32(At(record, kCategory), 0);
    game.WriteInt32(At(record, kId), id);
    game.WriteInt32(At(record, kState), kCompendiumOn);
    game.WriteInt32(At(record, kCaptured), captured);
    game.WriteInt32(At(record, kDefeated), defeated);
    // The end pointer moves last, so the new record counts as part of the array only once its six
    // words are written.
    game.WriteInt32(At(array.vector, 4), Word(RecordAt(array.first, n + 1)));
    return AddResult::Added;
}

// Shared by AddCandidates and the first bulk entry; each of them holds the SoundWhenDone itself.
// The list is read again at the end even when nothing was added.
void Compendium::AddAll(const std::vector<std::size_t>& chosen) {
    if (!m_context.session.IsAttached()) {
        return;
    }
    std::vector<std::size_t> positions;
    for (const std::size_t position : SortedUnique(chosen)) {
        if (position < m_candidates.size()) {
            positions.push_back(position);
        }
    }
    // Positions are unique and in range here, so equal sizes mean that every candidate was chosen.
    // With 300 candidates under filter 0, choosing 299 still checks for duplicates.
    const bool checkDuplicates = !(m_filter == 0 && positions.size() == m_candidates.size());
    if (!positions.empty() && Relocate()) {
        const std::int32_t captured = LeadingInt(boxes.addCaptured);
        const std::int32_t defeated = LeadingInt(boxes.addDefeated);
        for (const std::size_t position : positions) {
            // Full ends the batch because later candidates would meet the same limit; a duplicate
            // only skips its own candidate.
            if (AddMonster(m_candidates[position].id, captured, defeated, checkDuplicates) ==
                AddResult::Full) {
                m_context.feedback.Notice(Utf8ToGbk("怪物图鉴已满，不能再添加"));
                break;
            }
        }
    }
    ShowList();
}

void Compendium::AddCandidates(const std::vector<std::size_t>& positions) {
    SoundWhenDone sound(m_context.feedback);
    AddAll(positions);
}

std::array<std::string, kCompendiumBulkCount> Compendium::BulkCaptions() const {
    const auto gbk = [](std::string_view utf8) { return Utf8ToGbk(utf8); };
    return {gbk("怪物图鉴全部添加"),
            gbk("怪物图鉴全部删除"),
            gbk("捕获条件全部开启"),
            gbk("捕获条件全部关闭"),
            gbk("全部捕获次数＝") + IntText(LeadingInt(boxes.addCaptured)),
            gbk("全部击败次数＝") + IntText(LeadingInt(boxes.addDefeated)),
            gbk("自由删除怪物图鉴")};
}

// Writes one field, given by its byte offset in the record, in each record up to the list's cap.
void Compendium::SetEveryRecord(std::uint32_t offset, std::int32_t value) {
    const Array array = ReadArray();
    for (std::int64_t k = 0; k < std::min(array.count, kMaxCompendiumRecords); ++k) {
        m_context.session.WriteInt32(At(RecordAt(array.first, k), offset), value);
    }
}

void Compendium::Bulk(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    if (position >= kCompendiumBulkCount) {
        return;
    }
    // Remembered even without an attached game, because Activate consults it later. Choosing free
    // deletion changes no record by itself; it only makes the next activation delete.
    m_bulkChoice = position;
    GameSession& game = m_context.session;
    if (!game.IsAttached() || position == kCompendiumFreeDelete) {
        return;
    }
    switch (position) {
        case 0: {
            std::vector<std::size_t> all(m_candidates.size());
            for (std::size_t i = 0; i < all.size(); ++i) {
                all[i] = i;
            }
            // AddAll shows the list itself, hence the return instead of the break that leads to
            // ShowList below.
            AddAll(all);
            return;
        }
        case 1: {
            const Array array = ReadArray();
            // Setting the end to the first record makes the count 0; the record bytes themselves
            // are left as they were.
            game.WriteInt32(At(array.vector, 4), Word(array.first));
            break;
        }
        case 2:
            SetEveryRecord(kState, kCompendiumCaptureCondition);
            break;
        case 3:
            SetEveryRecord(kState, kCompendiumOn);
            break;
        case 4:
            SetEveryRecord(kCaptured, LeadingInt(boxes.addCaptured));
            break;
        case 5:
            SetEveryRecord(kDefeated, LeadingInt(boxes.addDefeated));
            break;
        default:
            break;
    }
    ShowList();
}

// Uses the lowest selected row, or row 0 when none is selected. The row is checked against the
// game's present count, so an empty array or an outdated row yields nullopt and callers write
// nothing.
std::optional<Address> Compendium::SelectedRecord() {
    const Array array = ReadArray();
    const std::size_t row = m_selectedRows.empty() ? 0 : m_selectedRows.front();
    if (static_cast<std::int64_t>(row) >= array.count) {
        return std::nullopt;
    }
    return RecordAt(array.first, static_cast<std::int64_t>(row));
}

void Compendium::SetRecordState(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    if (!m_context.session.IsAttached() || position >= kRecordStates.size()) {
        return;
    }
    if (m_records.empty()) {
        ShowList();
    }
    if (const std::optional<Address> record = SelectedRecord()) {
        m_context.session.WriteInt32(At(*record, kState), kRecordStates[position]);
    }
}

// Needs rows sorted and without duplicates, as Activate passes them. With 5 records and rows {1,
// 3}, records 2 and 4 are gathered and written from index 1 on, and the end moves to index 3.
void Compendium::DeleteRows(const std::vector<std::size_t>& rows) {
    GameSession& game = m_context.session;
    const Array array = ReadArray();
    const std::int64_t n = std::min(array.count, kMaxCompendiumRecords);
    const std::int64_t selected = static_cast<std::int64_t>(rows.size());
    // More rows than records, or a row the game no longer has (a list older than the game's
    // array), deletes nothing.
    if (rows.empty() || selected > n || static_cast<std::int64_t>(rows.back()) >= n) {
        return;
    }
    const std::uint32_t bytes = static_cast<std::uint32_t>(n) * kCompendiumRecordSize;
    const ByteRun records = game.ReadBytes(array.first, bytes);
    if (records.size() != bytes) {
        return;
    }
    // The records after each deleted row move toward the start; what changes begins at the
    // first deleted row.
    ByteRun kept;
    for (std::int64_t k = static_cast<std::int64_t>(rows.front()); k < n; ++k) {
        if (!std::binary_search(rows.begin(), rows.end(), static_cast<std::size_t>(k))) {
            const auto from = records.begin() + k * kCompendiumRecordSize;
            kept.insert(kept.end(), from, from + kCompendiumRecordSize);
        }
    }
    // Nothing is left to move when the deleted rows are the tail, such as {3, 4} of 5; the new end
    // pointer alone removes them.
    if (!kept.empty()) {
        game.WriteBytes(RecordAt(array.first, static_cast<std::int64_t>(rows.front())), kept);
    }
    game.WriteInt32(At(array.vector, 4), Word(RecordAt(array.first, n - selected)));
}

void Compendium::SelectRows(const std::vector<std::size_t>& rows) {
    m_selectedRows = SortedUnique(rows);
}

void Compendium::Activate(const std::vector<std::size_t>& rows) {
    SoundWhenDone sound(m_context.feedback);
    m_selectedRows = SortedUnique(rows);
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    if (m_bulkChoice == kCompendiumFreeDelete) {
        DeleteRows(m_selectedRows);
        // Row numbers shift after a deletion, so the old selection would point at other records.
        m_selectedRows.clear();
        ShowList();
        return;
    }
    if (const std::optional<Address> record = SelectedRecord()) {
        boxes.captured = IntText(game.ReadInt32(At(*record, kCaptured)));
        boxes.defeated = IntText(game.ReadInt32(At(*record, kDefeated)));
    }
}

// The box keeps the text as typed, even when detached; the game receives only the number
// LeadingInt takes from it.
void Compendium::EditCaptured(const std::string& text) {
    boxes.captured = text;
    if (!m_context.session.IsAttached()) {
        return;
    }
    if (const std::optional<Address> record = SelectedRecord()) {
        m_context.session.WriteInt32(At(*record, kCaptured), LeadingInt(text));
    }
}

void Compendium::EditDefeated(const std::string& text) {
    boxes.defeated = text;
    if (!m_context.session.IsAttached()) {
        return;
    }
    if (const std::optional<Address> record = SelectedRecord()) {
        m_context.session.WriteInt32(At(*record, kDefeated), LeadingInt(text));
    }
}

}  // namespace tw
