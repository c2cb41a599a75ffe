#pragma once
// The equipment tab: the pieces of the player's six equipment bags, their element values,
// spirit stones and equipment, adding pieces from the equipment catalog and deleting them.
// It also finds the game's inventory bags by name for the item bags.
//
// Added pieces and their item-map nodes live in the slot's equipment region of the
// ScratchArea, laid out as: the relocated piece list (470 addresses), 235 node records of 32
// bytes, 470 piece records of 64 bytes. A record is free while all its words are 0; deleted
// pieces give theirs back. The nodes are linked into the game's item map at their key's place
// as the game's red-black tree does, and unlinked (with the count) when their piece goes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "memory_editor/core/attach/scratch_area.hpp"
#include "memory_editor/core/equipment_bags/equipment_piece.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

inline constexpr std::size_t kEquipmentSlotCount = 6;
inline constexpr std::size_t kItemKindCount = 9;

// One equipment region's parts.
inline constexpr std::uint32_t kRegionListCapacity = 2 * kScratchEquipmentRows;
inline constexpr std::uint32_t kRegionNodeCapacity = kScratchEquipmentRows;
inline constexpr std::uint32_t kRegionPieceCapacity = 2 * kScratchEquipmentRows;
inline constexpr std::uint32_t kRegionNodeSize = 32;
inline constexpr std::uint32_t kRegionNodesOffset = 4 * kRegionListCapacity;
inline constexpr std::uint32_t kRegionPiecesOffset =
    kRegionNodesOffset + kRegionNodeSize * kRegionNodeCapacity;
static_assert(kRegionPiecesOffset + piece::kSize * kRegionPieceCapacity == kEquipmentRegionSize);

// Bag lists and maps the game holds are looked at up to this many entries.
inline constexpr std::int32_t kMaxBagEntries = 2000;
inline constexpr std::int32_t kMaxBags = 64;

// The bag addresses found by name (0: not found yet): "equip_0".."equip_5" and the item bags
// "item_0".."item_5", "item_-1", "item_7", "stone".
struct BagAddresses {
    std::array<std::int64_t, kEquipmentSlotCount> equipment{};
    std::array<std::int64_t, kItemKindCount> items{};
};

// A piece of the listed bag (text in GBK).
struct BagPiece {
    std::int64_t address = 0;
    std::int32_t id = 0;
    std::string text;
};

// An entry of a selector filled from a catalog (text in GBK, value an id).
struct CatalogChoice {
    std::int32_t id = 0;
    std::string text;
};

struct EquipmentBoxes {
    std::array<std::string, 5> elements;  // "古剑贰装备编辑框2" - 6: 木, 火, 水, 土, 金
    std::string bulkValue = "999";        // "古剑贰装备编辑框7"
    std::optional<std::size_t> spiritStone;  // selection of "古剑贰装备组合框2"
    std::optional<std::size_t> replace;      // selection of "古剑贰装备组合框1"
};

class EquipmentBags final : public FeatureFamily {
  public:
    explicit EquipmentBags(FamilyContext& context);

    std::string_view Name() const override { return "bags"; }
    void Detached() override;
    void SettingsChanged() override;

    BagAddresses bags;
    EquipmentBoxes boxes;
    EquipmentTableCache equipmentTable;

    // Walks the bag map when the selected slot's bag or the caller's bag is not found yet.
    void FindBags(bool otherBagMissing = false);

    std::size_t Slot() const { return m_slot; }
    // "古剑贰装备组合框4": rebuilds the candidates when the slot changed, lists the pieces.
    void SelectSlot(std::size_t slot);
    // Reads the slot's bag afresh and shows the details.
    void ListPieces();
    const std::vector<BagPiece>& Pieces() const { return m_pieces; }
    std::optional<std::size_t> SelectedPiece() const { return m_selected; }
    // Selects a piece of the list and shows its details.
    void SelectPiece(std::size_t position);

    // The candidates of the slot (also the replace selector's entries) and the spirit stone
    // choices ("没有灵石" first).
    const std::vector<CatalogChoice>& Candidates() const { return m_candidates; }
    const std::vector<CatalogChoice>& SpiritStones() const { return m_stones; }

    // Element k (1-5) of the selected piece := the number of the text (box k + 1 changed).
    void EditElement(int k, const std::string& text);
    // "古剑贰装备组合框3": position 0 all five elements, k element k, of every piece.
    void BulkElementSet(std::size_t position);
    // The stone at that position of the choices, on the selected piece or on every piece.
    void SetSpiritStone(std::size_t position);
    void SetAllSpiritStones(std::size_t position);
    // The candidate at that position becomes the selected piece's equipment.
    void ReplaceEquipment(std::size_t position);
    // Adds a piece per chosen candidate (positions), into the slot's region.
    void AddCandidates(const std::vector<std::size_t>& positions);
    // Activating pieces: deletes them while "自由删除装备" is ticked, else shows the first.
    void ActivatePieces(const std::vector<std::size_t>& positions);

    // The game's inventory object and the item map's header and count field.
    Address Inventory();
    Address ItemMapHeader();
    Address ItemMapCountField() { return At(Inventory(), 0x10); }

  private:
    void BuildCandidates();
    void BuildStones();
    void ShowDetails();
    bool HasPieces() const;
    // The selected piece (position 0 selected when none is).
    std::optional<BagPiece> TargetPiece();
    void DeletePieces(std::vector<std::size_t> positions);
    void DeleteOne(std::int64_t bag, std::size_t position);
    std::string PieceText(Address piece, std::int32_t id);

    FamilyContext& m_context;
    std::size_t m_slot = 0;
    std::optional<std::size_t> m_candidatesSlot;
    std::vector<CatalogChoice> m_candidates;
    std::vector<CatalogChoice> m_stones;
    std::vector<BagPiece> m_pieces;
    std::optional<std::size_t> m_selected;
};

}  // namespace tw
