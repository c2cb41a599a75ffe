/*
 * Scans the chest part of the save window by window, turns each recognised record into an item
 * holding a label and the file position of its flag byte, and later writes the flags to those same
 * positions. The positions come from Read, so writing has to happen before anything moves the
 * bytes in front of them. Read appends to the item list, so a second read needs Clear first. The
 * ticking methods change the items in memory and mark the save as edited; the file bytes change in
 * WriteInPlace.
 */
#include "save_editor/core/sections/map_items.hpp"

#include "common/text/codecs.hpp"
#include "save_editor/core/open_save.hpp"

namespace tw {

namespace {

constexpr std::string_view kSectionMarker = "A0CS";
constexpr std::string_view kLettersMarker = "81RP";
constexpr std::string_view kChest = "Chest";
constexpr std::string_view kCache = "cache";
constexpr std::string_view kFlagTag = "4SCL";

// The key before "cache", less the one character in front of it; empty without "cache".
std::string ChestNameOf(std::string_view key) {
    // FindText counts from 1 and gives 0 for no match. In "Chest01_Q01_Q01_cache_Chest" it gives
    // 17, so 15 characters stay: "Chest01_Q01_Q01".
    const std::size_t k = FindText(key, kCache);
    return k > 2 ? std::string(key.substr(0, k - 2)) : std::string();
}

}  // namespace

MapItemsSection::MapItemsSection(const Game1Catalogs& catalogs, DisplayScript script)
    : m_catalogs(catalogs), m_script(script) {}

// The code is what follows the first underscore, so "Chest01_Q01_Q01" gives "Q01_Q01". Without a
// matching row the code itself becomes the label.
ScreenText MapItemsSection::SceneLabel(std::string_view chestName) const {
    const std::size_t underscore = chestName.find('_');
    const std::string_view code = underscore == std::string_view::npos
                                      ? std::string_view()
                                      : chestName.substr(underscore + 1);
    for (const std::string& row : m_catalogs.Rows(Game1Catalog::Scenes)) {
        if (CatalogRowField(row, 3) == code) {
            return ListDisplayText(m_script, CatalogRowField(row, 7));
        }
    }
    return ListDisplayText(m_script, code);
}

void MapItemsSection::Read(OpenSave& save) {
    if (save.offsets.mapItemsStart == 0) {
        return;
    }
    const SaveBytes& file = save.file;
    const FilePos directoryMarker = save.offsets.directoryMarker;
    FilePos a = save.offsets.mapItemsStart;
    if (const std::size_t b = FindText(file.ReadWindow(a), kSectionMarker); b != 0) {
        a += static_cast<FilePos>(b) - 1 + 4;
    }
    // Steps over the first key's length field, so that the window begins with the key and the
    // length can be read at a - 4.
    a += 4;
    for (int n = 0; n < kMaxChestWindows; ++n) {
        const std::string_view window = file.ReadWindow(a);
        if (FindText(window, kLettersMarker) != 0) {
            break;
        }
        const std::size_t c = FindText(window, kChest);
        // The key begins where its window begins (the bytes in front are its length field's
        // terminators), and "Chest" may stand anywhere in it ("PetChest01_…"): the length lies
        // just before the window, and it must cover the whole key text up to "Chest".
        const std::int32_t length = c == 0 ? 0 : file.ReadI32(a - 4);
        const bool isKey = c != 0 && length >= static_cast<std::int32_t>(c - 1 + kChest.size()) &&
                           static_cast<std::int32_t>(file.ReadText(a, length).size()) == length;
        if (!isKey) {
            // The extra byte steps over the terminator and keeps the scan moving when a window is
            // empty, as among the zero bytes of a length.
            a += static_cast<FilePos>(window.size()) + 1;
        } else {
            MapItem item;
            item.key = std::string(file.ReadText(a, length));
            item.chestName = ChestNameOf(item.key);
            a += length;
            const std::string_view tag = file.ReadText(a, 4);
            if (FindText(tag, kFlagTag) == 0) {
                a += static_cast<FilePos>(tag.size()) + 1;
            } else {
                item.label = m_showKeys ? ListDisplayText(m_script, item.chestName)
                                        : SceneLabel(item.chestName);
                // The flag byte follows the 4-byte tag; together they make the 5 bytes skipped
                // below.
                item.pos = a + 4;
                item.stored = file.ReadU8(item.pos);
                item.taken = item.stored != 0;
                m_items.push_back(std::move(item));
                a += 5;
            }
        }
        if (a > directoryMarker) {
            break;
        }
    }
}

void MapItemsSection::WriteInPlace(OpenSave& save) {
    if (save.offsets.mapItemsStart == 0) {
        return;
    }
    for (const MapItem& item : m_items) {
        save.file.WriteU8(item.pos, item.taken ? 1 : 0);
    }
}

// The index is used unchecked and must be below Items().size().
ScreenText MapItemsSection::ItemText(int item) const {
    ScreenText text = m_items[static_cast<std::size_t>(item)].label;
    text.bytes += "=" + std::to_string(item + 1);
    return text;
}

bool MapItemsSection::SetTaken(OpenSave& save, int item, bool taken) {
    if (item < 0 || item >= static_cast<int>(m_items.size())) {
        return false;
    }
    m_items[static_cast<std::size_t>(item)].taken = taken;
    MarkEdited(save);
    return true;
}

void MapItemsSection::TakeAll(OpenSave& save) {
    for (MapItem& item : m_items) {
        item.taken = true;
    }
    MarkEdited(save);
}

void MapItemsSection::RestoreAll(OpenSave& save) {
    for (MapItem& item : m_items) {
        item.taken = false;
    }
    MarkEdited(save);
}

}  // namespace tw
