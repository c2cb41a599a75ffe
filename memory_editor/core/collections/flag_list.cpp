/*
 * Runs one list of game records with on/off flags, where the CollectionListMember supplies what
 * differs between lists: flag offsets and widths, name source, catalog, bulk choices and an
 * optional counter. Reading walks the game's records in order and builds an entry for each, so a
 * position in the list also finds the record to write. Toggling, bulk setting and counter edits go
 * straight to game memory and do nothing while no game is attached.
 */
#include "memory_editor/core/collections/flag_list.hpp"

#include <array>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

FlagList::FlagList(FamilyContext& context, const CollectionListMember& member)
    : m_context(context), m_member(member), m_records(member.place) {}

// The entries go together with the record state, as they describe the game that was left.
// counterBox keeps its text.
void FlagList::Detached() {
    m_records.Forget();
    m_entries.clear();
}

// An id counts as missing when the catalog lacks it or when its row is at or past catalogRows; a
// catalogRows of 0 sets no limit. With a limit of 50, row 49 is named and row 50 shows the missing
// text followed by the id.
std::string FlagList::CatalogName(std::int32_t id) const {
    const Game2Catalog& catalog = m_context.catalogs.Get(m_member.catalog);
    const std::optional<std::size_t> row = catalog.FindById(id);
    if (!row || (m_member.catalogRows > 0 && *row >= m_member.catalogRows)) {
        return Utf8ToGbk(m_member.missingText) + IntText(id);
    }
    std::string name;
    if (m_context.Settings().categoryLabels) {
        name += Game2CategoryLabel(m_member.labels,
                                   LeadingInt(catalog.Field(*row, 1)) + m_member.labelShift);
    }
    name += catalog.Field(*row, 3);
    return name;
}

// The game's own text is used only when the member has a source for it and built-in names are off;
// otherwise control falls out of the switch to the catalog name. TextAtAddress follows a pointer
// stored in the record, while InlineText reads the characters from the record itself.
std::string FlagList::RecordName(Address record, std::int32_t id) {
    GameSession& game = m_context.session;
    switch (m_member.gameName) {
        case GameNameSource::None:
            break;
        case GameNameSource::TextAtAddress:
            if (!m_context.Settings().builtInNames) {
                return game.ReadGameText(
                    At(game.ReadInt32(At(record, m_member.gameNameOffset)), 0));
            }
            break;
        case GameNameSource::InlineText:
            if (!m_context.Settings().builtInNames) {
                return game.ReadGameText(At(record, m_member.gameNameOffset));
            }
            break;
    }
    return CatalogName(id);
}

bool FlagList::FlagSet(Address record, RecordFlag flag) {
    GameSession& game = m_context.session;
    const Address at = At(record, flag.offset);
    return (flag.width == 2 ? game.ReadInt16(at) : game.ReadByte(at, -1)) != 0;
}

void FlagList::WriteFlag(Address record, RecordFlag flag, std::uint16_t value) {
    // Low byte first, as the game's 16-bit flags are stored. A flag of width 1 sends only the low
    // byte, which leaves its neighbour in the record untouched; the width must not exceed the 2
    // bytes held here.
    const std::array<unsigned char, 2> bytes{static_cast<unsigned char>(value & 0xFF),
                                             static_cast<unsigned char>(value >> 8)};
    m_context.session.WriteBytes(At(record, flag.offset), std::span(bytes.data(), flag.width));
}

void FlagList::Read() {
    SoundWhenDone sound(m_context.feedback);
    ReadEntries(m_member.outputsCodes && m_context.Settings().outputItemCodes);
}

// Refreshes the entries as Read does, but without the sound and without writing codes to the
// output.
void FlagList::Reread() {
    ReadEntries(false);
}

void FlagList::ReadEntries(bool outputCodes) {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    GameSession::Snapshot snapshot(game);
    // Cleared only after the attachment check, so a read without a game keeps the earlier entries.
    m_entries.clear();
    for (const Address record : Records()) {
        FlagListEntry entry;
        entry.id = game.ReadInt32(record);
        entry.text = RecordName(record, entry.id);
        entry.ticked = FlagSet(record, m_member.tick);
        if (outputCodes) {
            m_context.feedback.Output(IntText(entry.id) + "|" + entry.text + "|\r\n");
        }
        m_entries.push_back(std::move(entry));
    }
    if (m_member.counterOffset) {
        counterBox =
            IntText(game.ReadInt32(At(m_records.MapObject(game), *m_member.counterOffset)));
    }
}

// The position picks both the field and the value to write, so one bulk choice may address another
// flag than the tick. Only game memory changes here; the entries take up new flags when they are
// next read.
void FlagList::BulkSet(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    if (!m_context.session.IsAttached() || position >= m_member.bulk.size()) {
        return;
    }
    const FlagBulkChoice& choice = m_member.bulk[position];
    for (const Address record : Records()) {
        WriteFlag(record, choice.field, choice.value);
    }
}

void FlagList::ToggleRecord(std::optional<std::size_t> selected, bool ticked) {
    SoundWhenDone sound(m_context.feedback);
    if (!m_context.session.IsAttached()) {
        return;
    }
    // An empty list has no record to change (nor has a position past its end).
    const std::vector<Address>& records = Records();
    // No selection stands for the first record.
    const std::size_t position = selected.value_or(0);
    if (position >= records.size()) {
        return;
    }
    WriteFlag(records[position], m_member.tick, ticked ? 1 : 0);
    // The entry is updated in place to spare a full read. The check is needed because the game may
    // hold records before any entries have been read.
    if (position < m_entries.size()) {
        m_entries[position].ticked = ticked;
    }
}

void FlagList::WriteCounter(const std::string& text) {
    // Stored ahead of the checks, so the box shows the typed text even for a list without a
    // counter.
    counterBox = text;
    GameSession& game = m_context.session;
    if (!game.IsAttached() || !m_member.counterOffset) {
        return;
    }
    game.WriteInt32(At(m_records.MapObject(game), *m_member.counterOffset), LeadingInt(text));
}

}  // namespace tw
