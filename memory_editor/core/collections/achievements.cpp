/*
 * Lists the game's achievement records, shows the fields of one and writes edits back, singly or
 * in bulk. Read collects all record addresses and builds a filtered list whose entries refer to
 * them by one-based number. Selection, details and edits reach a record through that list, so Read
 * must run first. The total score is kept in the map object instead of a record and has its own
 * edit path.
 */
#include "memory_editor/core/collections/achievements.hpp"

#include "common/text/codecs.hpp"
#include "common/text/hex.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/battle/battle_names.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

namespace a = achievement;

// The record field a bulk entry writes and the value (the bulk value where noted).
struct BulkWrite {
    std::uint32_t offset;
    std::int32_t value;
    // When set, the number typed in the bulk box is written and `value` is ignored.
    bool usesBulkValue;
};
// The order must match BulkCaptions, because the position of the chosen caption is the index here.
constexpr std::array<BulkWrite, kAchievementBulkCount> kBulkWrites{{
    {a::kAchieved, 1, false},
    {a::kAchieved, 0, false},
    {a::kCurrentCount, 0, true},
    {a::kMaximumCount, 0, true},
    {a::kScore, 0, true},
    {a::kDisplayKind, 0, false},
    {a::kDisplayKind, 1, false},
}};

constexpr std::uint32_t BoxOffset(AchievementBox box) {
    switch (box) {
        case AchievementBox::CurrentCount:
            return a::kCurrentCount;
        case AchievementBox::MaximumCount:
            return a::kMaximumCount;
        case AchievementBox::Score:
            return a::kScore;
    }
    // Reached just for a value outside the enumeration.
    return a::kCurrentCount;
}

constexpr std::uint32_t ChoiceOffset(AchievementChoice choice) {
    switch (choice) {
        case AchievementChoice::DisplayKind:
            return a::kDisplayKind;
        case AchievementChoice::Category:
            return a::kCategory;
        case AchievementChoice::Achieved:
            return a::kAchieved;
    }
    return a::kDisplayKind;
}

}  // namespace

Achievements::Achievements(FamilyContext& context)
    : m_context(context), m_records({&GameAttachment::achievementPointerAddress, 8, 0xC}) {}

// The old addresses may stay in m_recordAddresses, because they are reached through m_entries,
// which is emptied here.
void Achievements::Detached() {
    m_records.Forget();
    m_entries.clear();
    m_selected.reset();
}

// The name comes either from the built-in catalogs by the record's code, or from the game's own
// text through the pointer in the record.
std::string Achievements::EntryText(Address record) {
    GameSession& game = m_context.session;
    if (m_context.Settings().builtInNames) {
        return ChallengeName(m_context.catalogs, game.ReadInt32(At(record, a::kCode)),
                             m_context.Settings().categoryLabels);
    }
    return game.ReadGameText(At(game.ReadInt32(At(record, a::kName)), 0));
}

void Achievements::Read(std::size_t filter) {
    SoundWhenDone sound(m_context.feedback);
    GameSession& game = m_context.session;
    if (!game.IsAttached() || filter >= kAchievementFilterCount) {
        return;
    }
    GameSession::Snapshot snapshot(game);
    m_recordAddresses = m_records.Records(game);
    boxes.totalScore =
        IntText(game.ReadInt32(At(m_records.MapObject(game), kAchievementTotalScore)));
    m_entries.clear();
    for (std::size_t i = 0; i < m_recordAddresses.size(); ++i) {
        const Address record = m_recordAddresses[i];
        const std::int32_t category = game.ReadInt32(At(record, a::kCategory));
        // Filter 0 lists everything and filter n keeps category n - 1, so filter 3 shows the
        // records of category 2.
        if (filter == 0 || category == static_cast<std::int32_t>(filter) - 1) {
            // Stores the place in the unfiltered list, counted from 1. The third record keeps
            // number 3 even if it is the first one shown, and lookups subtract 1 again.
            m_entries.push_back({i + 1, EntryText(record)});
        }
    }
    m_selected = m_entries.empty() ? std::nullopt : std::optional<std::size_t>(0);
    ShowDetails();
}

// With nothing selected, position 0 is used, so details and edits then apply to the first listed
// entry. An empty list gives no record.
std::optional<Address> Achievements::SelectedRecord() const {
    const std::size_t position = m_selected.value_or(0);
    if (position >= m_entries.size()) {
        return std::nullopt;
    }
    return m_recordAddresses[m_entries[position].record - 1];
}

void Achievements::ShowDetails() {
    GameSession& game = m_context.session;
    const std::optional<Address> record = SelectedRecord();
    // Without a record the boxes keep their previous contents.
    if (!game.IsAttached() || !record) {
        return;
    }
    const auto field = [&](std::uint32_t offset) { return game.ReadInt32(At(*record, offset)); };
    boxes.code = IntText(field(a::kCode));
    boxes.currentCount = IntText(field(a::kCurrentCount));
    boxes.maximumCount = IntText(field(a::kMaximumCount));
    boxes.score = IntText(field(a::kScore));
    // The game's field may hold any nonzero number, but the selector has two positions, so it is
    // reduced to 0 or 1. The category below is shown unchanged.
    boxes.displayKind = field(a::kDisplayKind) != 0 ? 1 : 0;
    boxes.category = field(a::kCategory);
    boxes.achieved = field(a::kAchieved) != 0 ? 1 : 0;
    boxes.address = IntToHex(static_cast<std::int32_t>(*record), false);
}

void Achievements::Select(std::optional<std::size_t> position) {
    SoundWhenDone sound(m_context.feedback);
    // A position past the end leaves the selection as it was; an empty one clears it.
    if (position && *position < m_entries.size()) {
        m_selected = position;
    } else if (!position) {
        m_selected.reset();
    }
    ShowDetails();
}

// The box keeps the typed text even when there is no record to write to.
void Achievements::EditBox(AchievementBox box, const std::string& text) {
    switch (box) {
        case AchievementBox::CurrentCount:
            boxes.currentCount = text;
            break;
        case AchievementBox::MaximumCount:
            boxes.maximumCount = text;
            break;
        case AchievementBox::Score:
            boxes.score = text;
            break;
    }
    const std::optional<Address> record = SelectedRecord();
    if (m_context.session.IsAttached() && record) {
        m_context.session.WriteInt32(At(*record, BoxOffset(box)), LeadingInt(text));
    }
}

// The selector position is itself the stored value: position 2 of the category selector writes 2.
// The list is not filtered again, so a record moved to another category stays listed until the
// next Read.
void Achievements::Choose(AchievementChoice choice, std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    const std::int64_t value = static_cast<std::int64_t>(position);
    switch (choice) {
        case AchievementChoice::DisplayKind:
            boxes.displayKind = value;
            break;
        case AchievementChoice::Category:
            boxes.category = value;
            break;
        case AchievementChoice::Achieved:
            boxes.achieved = value;
            break;
    }
    const std::optional<Address> record = SelectedRecord();
    if (m_context.session.IsAttached() && record) {
        m_context.session.WriteInt32(At(*record, ChoiceOffset(choice)),
                                     static_cast<std::int32_t>(position));
    }
}

void Achievements::EditTotalScore(const std::string& text) {
    boxes.totalScore = text;
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        game.WriteInt32(At(m_records.MapObject(game), kAchievementTotalScore), LeadingInt(text));
    }
}

std::array<std::string, kAchievementBulkCount> Achievements::BulkCaptions() const {
    // Shows the number as parsed rather than as typed, so the caption tells what Bulk would write.
    const std::string v = IntText(LeadingInt(boxes.bulkValue));
    const auto gbk = [](std::string_view utf8) { return Utf8ToGbk(utf8); };
    return {gbk("成就全部开启"),       gbk("成就全部关闭"),       gbk("成就当前次数＝") + v,
            gbk("成就最大次数＝") + v, gbk("成就得到分数＝") + v, gbk("成就全部显示进度"),
            gbk("成就全部显示次数")};
}

void Achievements::Bulk(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    GameSession& game = m_context.session;
    if (!game.IsAttached() || position >= kBulkWrites.size()) {
        return;
    }
    const BulkWrite& write = kBulkWrites[position];
    const std::int32_t value = write.usesBulkValue ? LeadingInt(boxes.bulkValue) : write.value;
    // Covers the listed entries, not all records: after a Read with filter 3, records outside
    // category 2 are left untouched.
    for (const AchievementListEntry& entry : m_entries) {
        game.WriteInt32(At(m_recordAddresses[entry.record - 1], write.offset), value);
    }
    // Reads the current record again, since the loop may have changed the fields in the boxes.
    ShowDetails();
}

}  // namespace tw
