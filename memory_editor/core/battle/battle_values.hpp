#pragma once
// The page "战斗": the six battle views in one grid (our side, enemy side, rating, combo,
// challenges achieved, loot), the fighter selector, cell writes by the row's value marker,
// the bulk attribute set, adding challenges and loot (the game's list is first moved into the
// ScratchArea), and eight locks. Everything is read from the game at each operation; the
// family keeps only what the page shows (GBK texts) and the texts typed in its boxes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/battle/battle_record.hpp"
#include "memory_editor/core/battle/battle_tables.hpp"
#include "memory_editor/core/catalogs/game2_catalogs.hpp"
#include "memory_editor/core/party/party_lists.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

// One row of the battle grid "古剑贰战斗高级表格1": type marker ("1" integer, "2" float),
// name and value, as the grid shows them (GBK).
struct BattleGridRow {
    std::string marker;
    std::string name;
    std::string value;
    friend bool operator==(const BattleGridRow&, const BattleGridRow&) = default;
};

// The texts typed in the page's boxes, with their initial texts.
struct BattleBoxes {
    // "古剑贰战斗编辑框1" - 5: the targets of the locks battle-1, -2, -3, -7 and -8.
    std::array<std::string, 5> lockTargets{"0", "0", "0", "60", "20"};
    std::string lootCount = "99";    // "古剑贰战斗编辑框6": the count given to added loot
    std::string bulkValue = "9999";  // "古剑贰战斗编辑框100": the bulk attribute set's value
};

// The page's captions of the moment (GBK).
struct BattleCaptions {
    std::array<std::string, kBattleLockCount> locks;
    std::array<std::string, kBattleViewCount> views;
    std::array<std::string, 2> bulkItems;  // "基础属性＝" / "特殊属性＝" + the bulk value
    std::string nameHeader;
    std::string valueHeader;
    std::string addButton;  // "古剑贰战斗超级按钮1"
};

// A grid cell (row 1 is the first row under the header; column 0 the marker); 0, 0: none.
struct GridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The bulk selector's items ("古剑贰战斗组合框3").
inline constexpr int kBasicAttributesItem = 0;    // attributes 1-34
inline constexpr int kSpecialAttributesItem = 1;  // attributes 35-135

class BattleValues final : public FeatureFamily {
  public:
    explicit BattleValues(FamilyContext& context);

    std::string_view Name() const override { return "battle"; }
    std::vector<Lock*> Locks() override;
    void Detached() override;

    BattleBoxes boxes;

    // What the page shows.
    int View() const { return m_view; }
    const std::vector<BattleGridRow>& Grid() const { return m_grid; }
    const std::vector<SelectorEntry>& Fighters() const { return m_fighters; }
    int SelectedFighter() const { return m_selectedFighter; }
    // The candidate list "古剑贰战斗超级列表框1" (achievements or items of the catalogs).
    const std::vector<SelectorEntry>& Candidates() const { return m_candidates; }
    const BattleCaptions& Captions() const { return m_captions; }
    GridCell RememberedCell() const { return m_rememberedCell; }
    // The grid row selected because an added candidate was already there; 0: none.
    int SelectedGridRow() const { return m_selectedGridRow; }

    // Shows a view (0-5) with the fighter selector's current entry.
    void ShowBattleView(int view);
    // An entry of the fighter selector was chosen: selects it and shows the view again.
    void SelectFighter(int index);
    // Opening the fighter selector: views 2-5 switch to view 0, then the selector is refreshed.
    void OpenFighterSelector();
    // Rebuilds the fighter selector from the side of the view (our side for view 0, else the
    // enemy side); only the texts are rewritten when it holds as many entries as fighters.
    void RefreshFighterSelector(int view);

    // A grid cell was selected: remembered for the next edit; an empty cell shows the view
    // again.
    void RememberBattleCell(int row, int column);
    // The text of a grid cell was changed: the value of the remembered row is written, as an
    // integer when the row's marker is "1", else as a float.
    void WriteBattleCell(int row, int column, const std::string& text);
    // Bulk attribute set (item 0 "基础属性＝", 1 "特殊属性＝") with the bulk value box.
    void BulkAttributeSet(int item);

    // "添加全部": every candidate is appended to the challenge (view 4) or loot (view 5) list.
    void AddAllCandidates();
    // Entries of the candidate list chosen (positions in selection order).
    void AddSelectedCandidates(const std::vector<int>& positions);

    // The locks "battle-1" ... "battle-8", in the order of the page (which 1-8).
    Lock& BattleLock(int which) { return m_locks.at(static_cast<std::size_t>(which - 1)); }
    // A lock's check box was clicked.
    bool ToggleBattleLock(int which);

    // Caption updates (they also run while no game is attached).
    void SetFirstLockTarget(const std::string& text);  // "古剑贰战斗编辑框1" changed
    void SetBulkValue(const std::string& text);        // "古剑贰战斗编辑框100" changed

  private:
    void UpdateCaptions();
    void ShowFighterRows(BattleSide side);
    void ShowRatingRows();
    void ShowComboRows();
    void ShowChallengeRows();
    void ShowLootRows();
    void RefillCandidates(int view);
    // The address the remembered row's value lies at in the current view; nothing when the
    // view has no such row.
    std::optional<Address> CellAddress(int row);
    // The CombatantRecord of the selected fighter of the view's side; nothing without one.
    std::optional<std::int32_t> SelectedFighterRecord();

    // Adding: the list moved into its ScratchArea region first (false: it could not be).
    bool RelocateList(int view);
    void AppendCandidate(int view, std::int32_t id, std::int32_t count, bool checkDuplicates);

    void EnemyCapLock(GameSession& game, std::int32_t attribute, int box);
    void OurRestoreLock(GameSession& game, std::int32_t attribute, std::int32_t source);
    void EnemyLevelLock(GameSession& game);
    void TopGradeLock(GameSession& game);

    FamilyContext& m_context;
    int m_view = 0;
    std::vector<BattleGridRow> m_grid;
    std::vector<SelectorEntry> m_fighters;
    int m_selectedFighter = -1;
    std::vector<SelectorEntry> m_candidates;
    std::optional<Game2CatalogKind> m_candidateCatalog;
    BattleCaptions m_captions;
    GridCell m_rememberedCell;
    int m_selectedGridRow = 0;
    std::vector<Lock> m_locks;
};

}  // namespace tw
