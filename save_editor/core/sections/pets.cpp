/*
 * Loads pet records and the list of owned pet kinds, lets both be edited in memory and writes them
 * back. Read fills the pets first, then splits the catalog's kinds into owned and not owned. Cell
 * edits reach the file through WriteInPlace, while a changed owned list goes through
 * WriteResizing, which deletes the pets of missing kinds before it rewrites the list. Read appends
 * to its vectors, so Clear has to run before another Read. Positions kept in a pet are file
 * offsets from the last Read.
 */
#include "save_editor/core/sections/pets.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "save_editor/core/open_save.hpp"
#include "save_editor/core/size_changes.hpp"

namespace tw {

namespace {

constexpr std::string_view kUnknownPet = "未知灵兽";
constexpr int kFirstKindId = 1001;
constexpr int kLevelCount = 3;
constexpr int kKindCount = 7;

}  // namespace

// PrunePets treats a missing number as "keep this pet", so a code without an underscore is not
// deleted. "Summons_1001" gives 1001.
std::optional<std::int32_t> PetKindIdOf(std::string_view code) {
    const std::size_t underscore = code.find('_');
    if (underscore == std::string_view::npos) {
        return std::nullopt;
    }
    return LeadingInt(code.substr(underscore + 1));
}

PetsSection::PetsSection(const Game1Catalogs& catalogs, DisplayScript script)
    : m_catalogs(catalogs), m_script(script) {}

void PetsSection::Clear() {
    m_pets.clear();
    m_owned.clear();
    m_notOwned.clear();
    m_listChanged = false;
}

// Matches the numeric id in catalog field 3, whereas Read looks up a pet record by its code in
// field 1; both take the name from field 2.
ScreenText PetsSection::KindName(std::int32_t id) const {
    for (const std::string& row : m_catalogs.Rows(Game1Catalog::PetKinds)) {
        if (LeadingInt(CatalogRowField(row, 3)) == id) {
            return ListDisplayText(m_script, CatalogRowField(row, 2));
        }
    }
    return ListDisplayText(m_script, Utf8ToGbk(kUnknownPet));
}

bool PetsSection::OwnsKind(std::int32_t id) const {
    return std::any_of(m_owned.begin(), m_owned.end(),
                       [id](const PetKindItem& item) { return item.id == id; });
}

void PetsSection::Read(OpenSave& save) {
    const SaveBytes& file = save.file;
    if (const FilePos p = save.offsets.petsPos; p != 0) {
        const std::int32_t count = file.ReadI32(p);
        FilePos r = p + 4;
        // The bound check stops a count that is too large at the end of the file, and a negative
        // length ends the loop because no next record could be located from it.
        for (std::int32_t i = 0; i < count && r + 4 <= file.Size(); ++i) {
            const std::int32_t length = file.ReadI32(r);
            if (length < 0) {
                break;
            }
            Pet pet;
            pet.code = std::string(file.ReadText(r + 4, length));
            pet.name = ListDisplayText(m_script, Utf8ToGbk(kUnknownPet));
            for (const std::string& row : m_catalogs.Rows(Game1Catalog::PetKinds)) {
                if (CatalogRowField(row, 1) == pet.code) {
                    pet.name = ListDisplayText(m_script, CatalogRowField(row, 2));
                    break;
                }
            }
            pet.recordPos = r;
            // A record is a 4-byte length, the code, 4 more bytes and then the values. For a
            // 12-byte code the values start at r + 20.
            pet.valuesPos = r + 8 + length;
            pet.Value(kPetUnknownRow) = file.ReadU8(pet.valuesPos);
            for (int row = kPetUnknownRow + 1; row < kPetUnknownRow + kPetValueRows; ++row) {
                pet.Value(row) = file.ReadI32(pet.valuesPos +
                                              kPetFieldOffsets[static_cast<std::size_t>(row - 2)]);
            }
            // The value block takes 53 bytes, so a record with a 12-byte code ends at r + 73,
            // which is its length plus kPetRecordExtra. Both numbers must change together, or
            // PrunePets would cut at the wrong place.
            r = pet.valuesPos + 53;
            m_pets.push_back(std::move(pet));
        }
    }
    if (const FilePos q = save.offsets.petListPos; q > 0) {
        // The count is a single byte followed directly by 4-byte ids, so id i stands at q + 1 +
        // 4·i.
        const int owned = file.ReadU8(q);
        for (int i = 0; i < owned; ++i) {
            const std::int32_t id = file.ReadI32(q + 1 + 4 * i);
            m_owned.push_back({KindName(id), id});
        }
        // Must follow the loop above, since OwnsKind searches m_owned. Without a stored list this
        // is skipped and both lists stay empty.
        for (const std::string& row : m_catalogs.Rows(Game1Catalog::PetKinds)) {
            const std::int32_t id = LeadingInt(CatalogRowField(row, 3));
            if (!OwnsKind(id)) {
                m_notOwned.push_back({ListDisplayText(m_script, CatalogRowField(row, 2)), id});
            }
        }
    }
}

void PetsSection::WriteInPlace(OpenSave& save) {
    if (save.offsets.petsPos == 0) {
        return;
    }
    for (const Pet& pet : m_pets) {
        // The first value is one byte wide in the file, so an entered 300 is stored as 44; the
        // other rows are 32-bit.
        save.file.WriteU8(pet.valuesPos, static_cast<std::uint8_t>(pet.Value(kPetUnknownRow)));
        for (int row = kPetUnknownRow + 1; row < kPetUnknownRow + kPetValueRows; ++row) {
            save.file.WriteI32(pet.valuesPos + kPetFieldOffsets[static_cast<std::size_t>(row - 2)],
                               pet.Value(row));
        }
    }
}

void PetsSection::WriteResizing(OpenSave& save) {
    // Pets are pruned by the owned list only after the user changed that list, and only when
    // the save has one: an unedited save, or one without "80MS", keeps every pet record.
    FilePos listPos = save.offsets.petListPos;
    FilePos listEnd = save.offsets.petListEndA;
    if (!m_listChanged || listPos <= 0) {
        return;
    }
    // Pruning comes first and takes the list bounds by reference, because deleted records in front
    // of the list shift it. The rewrite needs the shifted bounds.
    PrunePets(save, listPos, listEnd);
    if (!save.file.Failed()) {
        RewriteOwnedList(save, listPos, listEnd);
    }
}

void PetsSection::PrunePets(OpenSave& save, FilePos& listPos, FilePos& listEnd) {
    const FilePos p = save.offsets.petsPos;
    if (p == 0 || m_pets.empty()) {
        return;
    }
    // Deleting bytes in front of the owned list moves it.
    const auto moved = [&](FilePos at, FilePos delta) {
        if (at < listPos) {
            listPos += delta;
            listEnd += delta;
        }
    };
    // Walks from the last record to the first, so a deletion moves only bytes behind the records
    // still to be visited and their recordPos stays valid. The test is against the owned list at
    // write time: a kind removed and added back before the write keeps its pets, and a pet whose
    // kind was never listed goes too.
    for (std::size_t i = m_pets.size(); i-- > 0;) {
        const std::optional<std::int32_t> id = PetKindIdOf(m_pets[i].code);
        if (!id || OwnsKind(*id)) {
            continue;
        }
        const FilePos r = m_pets[i].recordPos;
        // The size comes from the length in the file plus the fixed part: 12 + 61 = 73 bytes for
        // "Summons_1001".
        const FilePos size = FilePos{save.file.ReadI32(r)} + kPetRecordExtra;
        if (!save.file.DeleteBytes(r, size) || !ApplySizeChange(save, r, -size)) {
            return;
        }
        moved(r, -size);
        m_pets.erase(m_pets.begin() + static_cast<std::ptrdiff_t>(i));
    }
    save.file.WriteI32(p, static_cast<std::int32_t>(m_pets.size()));
    // With no pet left, the count and the four bytes in front of it are removed as well.
    if (m_pets.empty()) {
        if (!save.file.DeleteBytes(p - 4, 8) || !ApplySizeChange(save, p - 4, -8)) {
            return;
        }
        moved(p - 4, -8);
    }
}

void PetsSection::RewriteOwnedList(OpenSave& save, FilePos q, FilePos oldEnd) {
    SaveBytes& file = save.file;
    const int m = static_cast<std::uint8_t>(m_owned.size());
    const int stored = file.ReadU8(q);
    // Which ids are cut does not matter, because the loop below overwrites the remaining slots.
    // With 5 stored and 3 owned, 8 bytes go and the list ends at q + 13.
    if (m < stored && !file.DeleteBytes(q + 1, 4 * (stored - m))) {
        return;
    }
    for (int i = 0; i < m; ++i) {
        const FilePos e = q + 1 + 4 * i;
        // Slots past the stored count do not exist yet, so four bytes are inserted before the id
        // is written; otherwise the write would hit the data behind the list.
        if (i >= stored && !file.InsertBytes(e, std::string(4, '\0'))) {
            return;
        }
        file.WriteI32(e, m_owned[static_cast<std::size_t>(i)].id);
    }
    if (m == 0) {
        file.WriteI32(q + 5, 0);
    }
    file.WriteU8(q, static_cast<std::uint8_t>(m));
    const FilePos newEnd = q + 1 + 4 * m;
    save.offsets.petListPos = static_cast<std::int32_t>(q);
    save.offsets.petListEndB = static_cast<std::int32_t>(newEnd);
    if (m < stored) {
        save.offsets.petListEndA = static_cast<std::int32_t>(newEnd);
        ApplySizeChange(save, oldEnd, -4 * (stored - m));
    } else if (newEnd != oldEnd) {
        ApplySizeChange(save, oldEnd, newEnd - oldEnd);
    }
}

bool PetsSection::SetCell(OpenSave& save, int pet, int row, std::string_view text) {
    if (pet < 0 || pet >= static_cast<int>(m_pets.size()) || row < kPetUnknownRow ||
        row >= kPetUnknownRow + kPetValueRows) {
        return false;
    }
    m_pets[static_cast<std::size_t>(pet)].Value(row) = LeadingInt(text);
    MarkEdited(save);
    return true;
}

bool PetsSection::ChooseLevel(OpenSave& save, int pet, int index) {
    // The drop-down index is 0-based and levels start at 1, so it goes through SetCell as text one
    // higher.
    return index >= 0 && index < kLevelCount &&
           SetCell(save, pet, kPetLevelRow, std::to_string(index + 1));
}

bool PetsSection::ChooseKind(OpenSave& save, int pet, int index) {
    return index >= 0 && index < kKindCount &&
           SetCell(save, pet, kPetKindRow, std::to_string(index + kFirstKindId));
}

namespace {

// Duplicates are dropped first, since a repeated index would move a different item the second
// time. Erasing from the highest index down keeps the lower ones valid: selecting 1 and 3 of A, B,
// C, D appends D, then B. Indexes outside the list are ignored.
void MoveKinds(std::vector<PetKindItem>& from, std::vector<PetKindItem>& to,
               std::vector<int> selected) {
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (*it >= 0 && *it < static_cast<int>(from.size())) {
            to.push_back(from[static_cast<std::size_t>(*it)]);
            from.erase(from.begin() + *it);
        }
    }
}

}  // namespace

void PetsSection::AddKinds(OpenSave& save, std::vector<int> selectedNotOwned) {
    if (m_notOwned.empty()) {
        return;
    }
    MoveKinds(m_notOwned, m_owned, std::move(selectedNotOwned));
    m_listChanged = true;
    MarkEdited(save);
}

// Only the lists change here; the pets of the removed kinds stay in the grid until WriteResizing.
void PetsSection::RemoveKinds(OpenSave& save, std::vector<int> selectedOwned) {
    if (m_owned.empty()) {
        return;
    }
    MoveKinds(m_owned, m_notOwned, std::move(selectedOwned));
    m_listChanged = true;
    MarkEdited(save);
}

}  // namespace tw
