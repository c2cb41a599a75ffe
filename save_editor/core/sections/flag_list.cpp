/*
 * Drives several flag lists with one set of code, each described by a FlagListMember: where it
 * starts, which bytes hold its flags, and whether it has counts. A read follows length-prefixed
 * keys or scans for a marker, and both ways hand each record to AddEntry, which stores absolute
 * file positions. Edits change only the entries in memory and mark the save edited. WriteInPlace
 * later puts flags and counts back at those positions, so the file must not have been resized in
 * between.
 */
#include "save_editor/core/sections/flag_list.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/open_save.hpp"

namespace tw {

namespace {

// The most steps of a marker scan.
constexpr int kMaxMarkerSteps = 100'000;

std::string_view KindWord(FlagKind kind) {
    switch (kind) {
        case FlagKind::Opened:
            return "开启";
        case FlagKind::Won:
            return "胜利";
        // New and NewUnlessOne share this word with Read, because a tick means "read" for all
        // three.
        default:
            return "阅读";
    }
}

bool IsReadKind(FlagKind kind) {
    return kind == FlagKind::Read || kind == FlagKind::New || kind == FlagKind::NewUnlessOne;
}

}  // namespace

// The two inverted kinds differ only for bytes above 1: a stored 2 is unticked for New but ticked
// for NewUnlessOne.
bool FlagTickedFor(FlagKind kind, std::uint8_t stored) {
    switch (kind) {
        case FlagKind::New:
            return stored == 0;
        case FlagKind::NewUnlessOne:
            return stored != 1;
        default:
            return stored != 0;
    }
}

std::uint8_t FlagByteFor(FlagKind kind, bool ticked) {
    const bool inverted = kind == FlagKind::New || kind == FlagKind::NewUnlessOne;
    // The comparison acts as an exclusive or: a ticked Opened gives 1, a ticked New gives 0. Other
    // stored values are not preserved, so an Opened byte of 2 is written back as 1.
    return static_cast<std::uint8_t>(ticked != inverted ? 1 : 0);
}

FlagListSection::FlagListSection(const FlagListMember& member, const Game1Catalogs& catalogs,
                                 DisplayScript script)
    : m_member(member),
      m_catalogs(catalogs),
      m_script(script),
      m_countText(member.id == FlagListId::Cooking ? "999" : "99") {}

void FlagListSection::Clear() {
    m_entries.clear();
    // A zero here keeps WriteInPlace from writing the two chivalry numbers when the section is not
    // read again.
    m_chivalryPos = 0;
}

// Entries are appended, so Clear must have run first, as ReadSaveSections sees to.
void FlagListSection::Read(OpenSave& save) {
    // A bulk open or close made on the previous file must not reach into this one.
    m_writeMode = ChivalryWriteMode::Leave;
    const FilePos position = save.offsets.*m_member.position;
    if (position == 0) {
        return;
    }
    if (m_member.keyed) {
        ReadKeyed(save.file, position);
    } else {
        ReadMarked(save.file, position, save.offsets.directoryMarker);
    }
    // Reached only when the list itself was found; otherwise the two numbers are left unread as
    // well.
    if (m_member.id == FlagListId::Chivalry && save.offsets.chivalryPos > 0) {
        m_chivalryPos = save.offsets.chivalryPos;
        m_numberTexts[0] = std::to_string(save.file.ReadI32(m_chivalryPos));
        m_numberTexts[1] = std::to_string(save.file.ReadI32(m_chivalryPos + 8));
    }
}

// Offsets count from base, which is the end of the key in a keyed list and the start of the marker
// in a marked one.
void FlagListSection::AddEntry(FlagEntry entry, FilePos base, const SaveBytes& file) {
    for (int i = 0; i < m_member.itemCount; ++i) {
        const FlagField& field = m_member.items[static_cast<std::size_t>(i)];
        FlagItem item;
        item.kind = field.kind;
        item.pos = base + field.offset;
        item.stored = file.ReadU8(item.pos);
        item.ticked = FlagTickedFor(item.kind, item.stored);
        entry.items.push_back(item);
    }
    // An offset of 0 means the list has no counts. WriteInPlace makes the same distinction by
    // testing countPos.
    if (m_member.countOffset != 0) {
        entry.countPos = base + m_member.countOffset;
        entry.count = file.ReadI32(entry.countPos);
    }
    m_entries.push_back(std::move(entry));
}

void FlagListSection::ReadKeyed(const SaveBytes& file, FilePos position) {
    const std::int32_t count =
        m_member.byteCount ? std::int32_t{file.ReadU8(position)} : file.ReadI32(position);
    // The records start 4 bytes on even when the count is a single byte.
    FilePos r = position + 4;
    // A record is at least 4 bytes long: a corrupt count ends at the file's end.
    for (std::int32_t k = 0; k < count && r + 4 <= file.Size(); ++k) {
        const std::int32_t length = file.ReadI32(r);
        if (length < 0) {
            break;
        }
        FlagEntry entry;
        entry.key = std::string(file.ReadText(r + 4, length));
        entry.label = m_showKeys ? ListDisplayText(m_script, entry.key)
                                 : CatalogLookup(m_catalogs, m_member.catalog, entry.key, m_script);
        // With r at 100 and a 5-byte key, the fields count from 109; a tail of 15 would put the
        // next record at 124.
        const FilePos e = r + 4 + length;
        AddEntry(std::move(entry), e, file);
        // The tail has a fixed size per list and covers the flag and count bytes up to the next
        // key length.
        r = e + m_member.recordTail;
    }
}

// Marked records carry no key, so the nth marker found takes the nth catalog row. A marker missed
// or found twice would therefore shift every later label.
ScreenText FlagListSection::MarkedLabel(int number) const {
    const std::vector<std::string>& rows = m_catalogs.Rows(m_member.catalog);
    if (number >= 1 && number <= static_cast<int>(rows.size())) {
        return ListDisplayText(m_script, rows[static_cast<std::size_t>(number - 1)]);
    }
    return ListDisplayText(m_script, Utf8ToGbk(m_member.unknownLabel));
}

void FlagListSection::ReadMarked(const SaveBytes& file, FilePos start, FilePos directoryMarker) {
    const MarkerScan& scan = m_member.scan;
    FilePos p = start;
    for (int step = 0; step < kMaxMarkerSteps && p < file.Size(); ++step) {
        // The bound is tested at each window's start only, so the last window may reach past it.
        if (scan.boundedByDirectory && directoryMarker < p) {
            break;
        }
        const std::string_view window = file.ReadText(p, scan.windowBytes);
        // Stops are tested before the marker: a window holding both ends the scan without listing
        // that marker. Empty stop texts count as unused.
        const bool stop = std::any_of(scan.stops.begin(), scan.stops.end(), [&](auto text) {
            return !text.empty() && FindText(window, text) != 0;
        });
        if (stop) {
            break;
        }
        if (const std::size_t d = FindText(window, scan.marker); d != 0) {
            // FindText counts from 1, so p at 500 and d at 11 put the marker at 510. With a resume
            // of 20 the scan goes on at 520 from the window's start, or at 530 from the marker.
            const FilePos s = p + static_cast<FilePos>(d) - 1;
            FlagEntry entry;
            entry.label = MarkedLabel(static_cast<int>(m_entries.size()) + 1);
            AddEntry(std::move(entry), s, file);
            // Resuming from the window's start must still pass the marker, or a marker deep in
            // its window would be listed again.
            p = scan.resumeFromWindow ? std::max(p + scan.resume, s + 1) : s + scan.resume;
        } else {
            // Moving byte by byte costs one step each, so the step limit then allows at most
            // 100,000 bytes in all without a marker.
            p += scan.stepByWindow ? static_cast<FilePos>(window.size()) + 1 : 1;
        }
    }
}

void FlagListSection::WriteInPlace(OpenSave& save) {
    if (save.offsets.*m_member.position == 0 || m_entries.empty()) {
        return;
    }
    SaveBytes& file = save.file;
    const std::int32_t uniform = LeadingInt(m_countText);
    for (const FlagEntry& entry : m_entries) {
        for (const FlagItem& item : entry.items) {
            file.WriteU8(item.pos, FlagByteFor(item.kind, item.ticked));
            // After a bulk open or close, two more bytes follow the opened flag's new state. An
            // item later in the same entry that uses one of them is written afterwards and wins.
            if (m_member.id == FlagListId::Chivalry && item.kind == FlagKind::Opened &&
                m_writeMode != ChivalryWriteMode::Leave) {
                const std::uint8_t state = m_writeMode == ChivalryWriteMode::SetOne ? 1 : 0;
                file.WriteU8(item.pos + 5, state);
                file.WriteU8(item.pos + 10, state);
            }
        }
        // The uniform number replaces each count in the file but not in the entries.
        if (entry.countPos != 0) {
            file.WriteI32(entry.countPos, m_uniformCount ? uniform : entry.count);
        }
    }
    if (m_chivalryPos > 0) {
        file.WriteI32(m_chivalryPos, LeadingInt(m_numberTexts[0]));
        file.WriteI32(m_chivalryPos + 8, LeadingInt(m_numberTexts[1]));
    }
}

ScreenText FlagListSection::ItemText(int item) const {
    const int n = m_member.itemCount;
    // Items run entry by entry: with two per entry, item 5 is the second of the entry at index 2.
    // The caller must keep item within ItemCount().
    const FlagEntry& entry = m_entries[static_cast<std::size_t>(item / n)];
    if (m_member.countOffset != 0) {
        ScreenText text = entry.label;
        text.bytes += "(" + std::to_string(entry.count) + ")";
        return text;
    }
    const FlagItem& flag = entry.items[static_cast<std::size_t>(item % n)];
    ScreenText text = ListDisplayText(m_script, Utf8ToGbk(KindWord(flag.kind)));
    text.bytes += entry.label.bytes;
    return text;
}

bool FlagListSection::SetTicked(OpenSave& save, int item, bool ticked) {
    if (item < 0 || item >= ItemCount()) {
        return false;
    }
    const int n = m_member.itemCount;
    m_entries[static_cast<std::size_t>(item / n)].items[static_cast<std::size_t>(item % n)].ticked =
        ticked;
    // A single tick ends the bulk mode, so the next write leaves the two extra bytes alone; the
    // ticks set in bulk remain.
    m_writeMode = ChivalryWriteMode::Leave;
    MarkEdited(save);
    return true;
}

void FlagListSection::SetAll(OpenSave& save, FlagKind kind, bool ticked) {
    const bool readKinds = IsReadKind(kind);
    for (FlagEntry& entry : m_entries) {
        for (FlagItem& item : entry.items) {
            // The three read kinds are set together whichever of them is asked for; any other kind
            // matches only itself.
            if (readKinds ? IsReadKind(item.kind) : item.kind == kind) {
                item.ticked = ticked;
            }
        }
    }
    MarkEdited(save);
}

// Names what the next press will do, not the present state.
std::string_view FlagListSection::ToggleOpenAllCaption() const {
    return m_toggleOpens ? "侠义榜全部开启" : "侠义榜全部关闭";
}

void FlagListSection::ToggleOpenAll(OpenSave& save) {
    // The direction is used for the ticks and the write mode before it flips for the next press.
    // The mode is set here because SetAll does not touch it.
    SetAll(save, FlagKind::Opened, m_toggleOpens);
    m_writeMode = m_toggleOpens ? ChivalryWriteMode::SetOne : ChivalryWriteMode::SetZero;
    m_toggleOpens = !m_toggleOpens;
}

void FlagListSection::OpenCategory(OpenSave& save, std::string_view utf8Word) {
    // The word gets the same conversion as the item texts, or it would not match them in the other
    // script.
    const std::string word = ListDisplayText(m_script, Utf8ToGbk(utf8Word)).bytes;
    for (int i = 0; i < ItemCount(); ++i) {
        // The whole visible text is searched, so a word in an entry's label ticks every item of
        // that entry. Nothing is unticked.
        if (FindText(ItemText(i).bytes, word) != 0) {
            const int n = m_member.itemCount;
            m_entries[static_cast<std::size_t>(i / n)]
                .items[static_cast<std::size_t>(i % n)]
                .ticked = true;
        }
    }
    MarkEdited(save);
}

bool FlagListSection::SetSelectedCount(OpenSave& save, int entry) {
    if (m_uniformCount || m_member.countOffset == 0 || m_entries.empty() ||
        entry >= static_cast<int>(m_entries.size())) {
        return false;
    }
    // A negative entry, meaning no selection, falls back to the first one.
    const int index = entry < 0 ? 0 : entry;
    FlagEntry& selected = m_entries[static_cast<std::size_t>(index)];
    selected.count = LeadingInt(m_countText);
    if (m_member.id == FlagListId::Bestiary) {
        // The bestiary relabels the entry: its catalog row as stored, or its number.
        const std::vector<std::string>& rows = m_catalogs.Rows(m_member.catalog);
        const int number = index + 1;
        // The catalog row is used without ListDisplayText, unlike the label given by the read.
        // With five rows, index 4 still takes a row and index 5 gets a numbered text.
        selected.label =
            number <= static_cast<int>(rows.size())
                ? ScreenText{rows[static_cast<std::size_t>(index)]}
                : ListDisplayText(m_script, Utf8ToGbk("聊斋图录" + std::to_string(number)));
    }
    MarkEdited(save);
    return true;
}

}  // namespace tw
