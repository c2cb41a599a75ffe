#pragma once
// The pets (灵兽) of a game-1 save: the pet records behind "40RP" (one grid column per pet)
// and the owned pet kinds behind "80MS". Values are written in place; removing kinds from the
// owned list deletes the pets of those kinds and rewrites the list, which changes the file's
// length.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/save_bytes.hpp"
#include "save_editor/core/save_section.hpp"

namespace tw {

// Grid rows 2 … 8 of a pet: "未知", "等级", "灵力", "成长", "心情", "替换为", "喂食次数".
inline constexpr int kPetValueRows = 7;
inline constexpr int kPetUnknownRow = 2;
inline constexpr int kPetLevelRow = 3;
inline constexpr int kPetKindRow = 7;
// Field offsets from X = r + 8 + L, by grid row 2 … 8.
inline constexpr std::array<int, kPetValueRows> kPetFieldOffsets{0, 5, 13, 21, 29, 37, 45};
// Bytes of a pet record beside its code.
inline constexpr int kPetRecordExtra = 61;

struct Pet {
    // The code as stored (GBK), for example "Summons_1001".
    std::string code;
    ScreenText name;
    // Record start r and X = r + 8 + L.
    FilePos recordPos = 0;
    FilePos valuesPos = 0;
    // Grid rows 2 … 8 as numbers (row 2 is written as its low byte).
    std::array<std::int32_t, kPetValueRows> values{};

    std::int32_t& Value(int row) { return values[static_cast<std::size_t>(row - kPetUnknownRow)]; }
    std::int32_t Value(int row) const {
        return values[static_cast<std::size_t>(row - kPetUnknownRow)];
    }
};

struct PetKindItem {
    ScreenText name;
    std::int32_t id = 0;
};

class PetsSection : public SaveSection {
  public:
    PetsSection(const Game1Catalogs& catalogs, DisplayScript script);

    void Clear() override;
    void UseScript(DisplayScript script) override { m_script = script; }
    void Read(OpenSave& save) override;
    void WriteInPlace(OpenSave& save) override;
    void WriteResizing(OpenSave& save) override;

    const std::vector<Pet>& Pets() const { return m_pets; }
    const std::vector<PetKindItem>& Owned() const { return m_owned; }
    const std::vector<PetKindItem>& NotOwned() const { return m_notOwned; }
    bool ListChanged() const { return m_listChanged; }

    // A cell edit of pet `pet` (0-based column − 1) in rows 2 … 8: the text's leading number.
    bool SetCell(OpenSave& save, int pet, int row, std::string_view text);
    // The drop-downs: "1级" … "3级" (index 0 … 2) and the seven kinds (index 0 … 6 → 1001 …).
    bool ChooseLevel(OpenSave& save, int pet, int index);
    bool ChooseKind(OpenSave& save, int pet, int index);
    // Moves the selected items (indexes into the source list) to the other list, from the last
    // selected to the first. Nothing when the source list is empty.
    void AddKinds(OpenSave& save, std::vector<int> selectedNotOwned);
    void RemoveKinds(OpenSave& save, std::vector<int> selectedOwned);

  private:
    ScreenText KindName(std::int32_t id) const;
    bool OwnsKind(std::int32_t id) const;
    void PrunePets(OpenSave& save, FilePos& listPos, FilePos& listEnd);
    void RewriteOwnedList(OpenSave& save, FilePos listPos, FilePos listEnd);

    const Game1Catalogs& m_catalogs;
    DisplayScript m_script;
    std::vector<Pet> m_pets;
    std::vector<PetKindItem> m_owned;
    std::vector<PetKindItem> m_notOwned;
    bool m_listChanged = false;
};

// The number after the first "_" of a pet code, or nothing without one.
std::optional<std::int32_t> PetKindIdOf(std::string_view code);

}  // namespace tw
