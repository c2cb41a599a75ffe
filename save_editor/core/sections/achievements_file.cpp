/*
 * Reads the achievement file into a list of entries, lets the check list and number boxes edit
 * them in memory, and writes the values back at the positions found by the read. Records vary in
 * length, so each one must be walked to find the next; the score is then searched for behind the
 * last. Since nothing is inserted or removed, those positions stay valid until the write.
 */
#include "save_editor/core/sections/achievements_file.hpp"

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/open_save.hpp"

namespace tw {

namespace {

constexpr std::string_view kScoreMarker = "51LC";
// The record count is the i32 at 8, so the first record follows at 12.
constexpr FilePos kFirstRecord = 12;

}  // namespace

AchievementsFileSection::AchievementsFileSection(const Game1Catalogs& catalogs,
                                                 DisplayScript script)
    : m_catalogs(catalogs), m_script(script) {}

void AchievementsFileSection::Clear() {
    // The score text is kept, but it is written only while a score position is set.
    m_entries.clear();
    m_scorePos.reset();
}

void AchievementsFileSection::Read(OpenSave& save) {
    save.isAchievementFile = true;
    Clear();
    const SaveBytes& file = save.file;
    const std::int32_t count = file.ReadI32(8);
    FilePos e = kFirstRecord;
    // Every record moves on by at least 47 bytes, so a corrupt count ends at the file's end; a
    // negative length would move backwards and ends the list.
    for (std::int32_t k = 0; k < count && e + 4 <= file.Size(); ++k) {
        const std::int32_t length = file.ReadI32(e);
        if (length < 0) {
            break;
        }
        AchievementEntry entry;
        entry.key = std::string(file.ReadText(e + 4, length));
        entry.label =
            m_showKeys ? ListDisplayText(m_script, entry.key)
                       : CatalogLookup(m_catalogs, Game1Catalog::Achievements, entry.key, m_script);
        // A 4-byte gap separates the key from the flags. For a record at 12 with a 13-byte key, t
        // is 33, the new flag is at 38, the count at 43 and the second length at 56. If both later
        // lengths are 0, the third is at 64 and the next record at 72.
        const FilePos t = e + 8 + length;
        entry.pos = t;
        entry.opened = file.ReadU8(t) != 0;
        // The file stores "new", the entry stores "read", so the value is inverted here and again
        // on writing.
        entry.read = file.ReadU8(t + 5) == 0;
        entry.count = file.ReadI32(t + 10);
        m_entries.push_back(std::move(entry));
        const std::int32_t second = file.ReadI32(t + 23);
        const FilePos u = t + 23 + FilePos{second} + 8;
        const std::int32_t third = file.ReadI32(u);
        // The entry is already listed at this point; only the way to the next record is lost, and
        // the score search starts from this record.
        if (second < 0 || third < 0) {
            break;
        }
        e = u + third + 8;
    }
    FilePos p = e;
    for (int n = 0; n < kMaxScoreWindows && p < file.Size(); ++n) {
        const std::string_view window = file.ReadWindow(p);
        if (const std::size_t k = FindText(window, kScoreMarker); k != 0) {
            // FindText counts from 1 and gives 0 for no match. With p at 100 and k at 6 the marker
            // starts at 105 and the score at 109.
            m_scorePos = p + static_cast<FilePos>(k) - 1 + 4;
            m_scoreText = std::to_string(file.ReadI32(*m_scorePos));
            break;
        }
        // The extra 1 keeps the search moving even when a window is empty.
        p += static_cast<FilePos>(window.size()) + 1;
    }
}

void AchievementsFileSection::WriteInPlace(OpenSave& save) {
    // Without entries the score is not written either.
    if (m_entries.empty()) {
        return;
    }
    const std::int32_t uniform = LeadingInt(m_countText);
    for (const AchievementEntry& entry : m_entries) {
        save.file.WriteU8(entry.pos, entry.opened ? 1 : 0);
        save.file.WriteU8(entry.pos + 5, entry.read ? 0 : 1);
        // The uniform number goes to the file only; the entries keep their own counts.
        save.file.WriteI32(entry.pos + 10, m_uniformCount ? uniform : entry.count);
    }
    if (m_scorePos && *m_scorePos > 0) {
        save.file.WriteI32(*m_scorePos, LeadingInt(m_scoreText));
    }
}

ScreenText AchievementsFileSection::ItemText(int item) const {
    // The item must be below ItemCount(), as nothing here checks it. Item 5 is the read item of
    // the entry at index 2.
    const std::size_t k = static_cast<std::size_t>(item / 2);
    const AchievementEntry& entry = m_entries[k];
    const bool openItem = item % 2 == 0;
    if (entry.relabelled) {
        return ListDisplayText(
            m_script, Utf8ToGbk(std::string(openItem ? "开启" : "阅读") + "五湖杂录" +
                                std::to_string(k + 1) + "(" + std::to_string(entry.count) + ")"));
    }
    ScreenText text = ListDisplayText(m_script, Utf8ToGbk(openItem ? "开启" : "阅读"));
    // The label went through ListDisplayText or the catalog lookup during the read, so only the
    // added words are converted here.
    text.bytes += entry.label.bytes;
    text.bytes += ListDisplayText(m_script, Utf8ToGbk("【")).bytes + std::to_string(entry.count) +
                  ListDisplayText(m_script, Utf8ToGbk("】")).bytes;
    return text;
}

bool AchievementsFileSection::SetTicked(OpenSave& save, int item, bool ticked) {
    if (item < 0 || item >= ItemCount()) {
        return false;
    }
    AchievementEntry& entry = m_entries[static_cast<std::size_t>(item / 2)];
    (item % 2 == 0 ? entry.opened : entry.read) = ticked;
    MarkEdited(save);
    return true;
}

void AchievementsFileSection::SetAll(OpenSave& save, bool openItems, bool ticked) {
    for (AchievementEntry& entry : m_entries) {
        (openItems ? entry.opened : entry.read) = ticked;
    }
    MarkEdited(save);
}

bool AchievementsFileSection::SetSelectedCount(OpenSave& save, int selectedItem) {
    // A uniform count would override the entry's own on writing, so the change is refused while it
    // is on.
    if (m_uniformCount || selectedItem < 0 || selectedItem >= ItemCount()) {
        return false;
    }
    AchievementEntry& entry = m_entries[static_cast<std::size_t>(selectedItem / 2)];
    entry.count = LeadingInt(m_countText);
    entry.relabelled = true;
    MarkEdited(save);
    return true;
}

}  // namespace tw
