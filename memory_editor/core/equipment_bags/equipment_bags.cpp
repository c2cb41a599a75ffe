/*
 * Lists, edits, adds and deletes the equipment pieces of one slot's bag directly in the attached
 * game's memory. FindBags resolves bag addresses by name, ListPieces turns the chosen bag's
 * pointer list into m_pieces, and the editing methods act on the selected entry or on the whole
 * list through those remembered addresses. Added pieces live in a per-slot scratch region and must
 * be present in both the bag's list and the item map, whose count moves with them. Positions
 * passed in refer to the latest m_pieces, m_candidates or m_stones, so a list has to be built
 * before its positions are used.
 */
#include "memory_editor/core/equipment_bags/equipment_bags.hpp"

#include <algorithm>
#include <functional>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/catalogs/category_labels.hpp"
#include "memory_editor/core/equipment_bags/game_tree.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// The bag names in the order of the equipment slots, then of the item kinds.
constexpr std::array<std::string_view, kEquipmentSlotCount> kEquipmentBagNames{
    "equip_0", "equip_1", "equip_2", "equip_3", "equip_4", "equip_5"};
// A name's position here is its index in bags.items, so item_-1 fills entry 6 and stone fills
// entry 8.
constexpr std::array<std::string_view, kItemKindCount> kItemBagNames{
    "item_0", "item_1", "item_2", "item_3", "item_4", "item_5", "item_-1", "item_7", "stone"};

constexpr std::int32_t kSpiritStoneCategory = 9;
// Keys of new nodes step past keys the map already holds at most this often.
constexpr int kMaxKeyProbes = 4096;

std::string TooManyPiecesText() {
    return Utf8ToGbk("已经有太多的装备了，不需要添加");
}

// Whether the words of a record in a region snapshot are all 0.
bool IsFree(const ByteRun& region, std::uint32_t offset, std::uint32_t size) {
    return std::all_of(region.begin() + offset, region.begin() + offset + size,
                       [](unsigned char b) { return b == 0; });
}

std::int32_t Word(std::int64_t address) {
    return static_cast<std::int32_t>(address);
}

}  // namespace

EquipmentBags::EquipmentBags(FamilyContext& context) : m_context(context) {
    BuildCandidates();
    BuildStones();
}

// Addresses mean nothing once the process is gone, so they are dropped together with the
// selection; the candidate and stone lists come from the catalogs and stay.
void EquipmentBags::Detached() {
    bags = {};
    equipmentTable.Clear();
    m_pieces.clear();
    m_selected.reset();
}

void EquipmentBags::SettingsChanged() {
    BuildCandidates();
    BuildStones();
}

Address EquipmentBags::Inventory() {
    GameSession& game = m_context.session;
    return At(game.Chain(At(game.Attachment().partyPointerAddress, 0), {0x20}), 0);
}

Address EquipmentBags::ItemMapHeader() {
    return At(m_context.session.ReadInt32(At(Inventory(), 0x0C)), 0);
}

// Returns at once when the current slot's bag is known, unless the caller says that another bag is
// missing. One walk fills the equipment and the item bags alike; a bag whose name is not met keeps
// its former address.
void EquipmentBags::FindBags(bool otherBagMissing) {
    GameSession& game = m_context.session;
    if (!game.IsAttached() || (bags.equipment[m_slot] != 0 && !otherBagMissing)) {
        return;
    }
    const Address inventory = Inventory();
    // The count comes from game memory, so the clamp bounds the walk even when it reads as
    // nonsense.
    const std::int32_t count = std::clamp(game.ReadInt32(At(inventory, 0x54)), 0, kMaxBags);
    for (const Address node : game.WalkMap(At(game.ReadInt32(At(inventory, 0x50)), 0),
                                           static_cast<std::size_t>(count))) {
        const std::int32_t bag = game.ReadInt32(At(node, 0x28));
        const std::string name = game.ReadTerminatedText(At(bag, 0));
        for (std::size_t s = 0; s < kEquipmentBagNames.size(); ++s) {
            if (name == kEquipmentBagNames[s]) {
                bags.equipment[s] = static_cast<std::uint32_t>(bag);
            }
        }
        for (std::size_t k = 0; k < kItemBagNames.size(); ++k) {
            if (name == kItemBagNames[k]) {
                bags.items[k] = static_cast<std::uint32_t>(bag);
            }
        }
    }
}

// Catalog field 1 is compared with the 0-based slot and field 2 gives the id, while labels are
// looked up one higher: slot 2 asks for label 3.
void EquipmentBags::BuildCandidates() {
    if (m_candidatesSlot == m_slot && !m_candidates.empty()) {
        return;
    }
    m_candidates.clear();
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Equipment);
    const std::string label(Game2CategoryLabel(Game2LabelList::Equipment, Word(m_slot) + 1));
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        if (!FieldEqualsNumber(catalog.Field(row, 1), static_cast<std::int64_t>(m_slot))) {
            continue;
        }
        std::string text(catalog.Name(row));
        if (m_context.Settings().categoryLabels) {
            text = label + text;
        }
        m_candidates.push_back({LeadingInt(catalog.Field(row, 2)), text});
    }
    m_candidatesSlot = m_slot;
}

void EquipmentBags::BuildStones() {
    m_stones.clear();
    const bool labels = m_context.Settings().categoryLabels;
    // Id 0 stands first, so choosing position 0 writes 0 to the piece, and a piece whose stone
    // word is 0 is found at position 0.
    m_stones.push_back({0, Utf8ToGbk("没有灵石")});
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Item);
    const std::string label(Game2CategoryLabel(Game2LabelList::Items, kSpiritStoneCategory + 1));
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        if (FieldEqualsNumber(catalog.Field(row, 1), kSpiritStoneCategory)) {
            const std::string name(catalog.Name(row));
            m_stones.push_back({LeadingInt(catalog.Field(row, 2)), labels ? label + name : name});
        }
    }
}

void EquipmentBags::SelectSlot(std::size_t slot) {
    if (slot >= kEquipmentSlotCount) {
        return;
    }
    if (slot != m_slot) {
        m_slot = slot;
        m_candidatesSlot.reset();
        // The candidates must match the new slot before ListPieces runs, because ShowDetails looks
        // the piece's id up in them.
        BuildCandidates();
        m_selected.reset();
    }
    ListPieces();
    m_context.feedback.PromptSound(1);
}

// With built-in names the id is looked up in the catalog, and an id it lacks is shown as a number
// after a fixed text; otherwise the name is read from the game through the piece's definition
// pointer.
std::string EquipmentBags::PieceText(Address piece, std::int32_t id) {
    GameSession& game = m_context.session;
    if (!m_context.Settings().builtInNames) {
        return game.ReadGameText(At(game.ReadInt32(At(piece, piece::kDefinition)), 0));
    }
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Equipment);
    const std::optional<std::size_t> row = catalog.FindById(id);
    if (!row) {
        return Utf8ToGbk("未知装备=") + IntText(id);
    }
    std::string text(catalog.Name(*row));
    if (m_context.Settings().categoryLabels) {
        text = std::string(Game2CategoryLabel(Game2LabelList::Equipment,
                                              LeadingInt(catalog.Field(*row, 1)) + 1)) +
               text;
    }
    return text;
}

// Entry k of the game's list, counted from 1, lands at m_pieces[k - 1]. DeleteOne depends on this
// order, since it takes the same position as an index into the list.
void EquipmentBags::ListPieces() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    FindBags();
    m_pieces.clear();
    const std::int64_t bag = bags.equipment[m_slot];
    if (bag != 0) {
        const PointerList list = game.ReadPointerList(At(bag, 0x1C));
        const std::int32_t count = std::clamp(list.count, 0, kMaxBagEntries);
        for (std::int32_t k = 1; k <= count; ++k) {
            const Address piece = At(game.ReadInt32(PointerListElementAddress(list, k)), 0);
            const std::int32_t id = game.ReadInt32(At(piece, piece::kEquipmentId));
            m_pieces.push_back({static_cast<std::int64_t>(piece), id, PieceText(piece, id)});
        }
    }
    // The selection is a position, not a piece: it survives a refresh while it is in range, even
    // if another piece now stands there.
    if (m_selected && *m_selected >= m_pieces.size()) {
        m_selected.reset();
    }
    ShowDetails();
}

bool EquipmentBags::HasPieces() const {
    return m_context.session.IsAttached() && !m_pieces.empty();
}

// Refreshes the boxes from game memory, taking the first piece when none is selected. Without
// pieces the boxes keep what they held.
void EquipmentBags::ShowDetails() {
    if (!HasPieces()) {
        return;
    }
    if (!m_selected) {
        m_selected = 0;
    }
    GameSession& game = m_context.session;
    const Address piece = At(m_pieces[*m_selected].address, 0);
    for (int k = 1; k <= 5; ++k) {
        boxes.elements[k - 1] = IntText(game.ReadInt32(PieceElementAddress(piece, k)));
    }
    const std::int32_t stone = game.ReadInt32(At(piece, piece::kSpiritStone));
    const std::int32_t id = game.ReadInt32(At(piece, piece::kEquipmentId));
    const auto find = [](const std::vector<CatalogChoice>& choices, std::int32_t value) {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < choices.size() && !found; ++i) {
            if (choices[i].id == value) {
                found = i;
            }
        }
        return found;
    };
    boxes.spiritStone = find(m_stones, stone);
    boxes.replace = find(m_candidates, id);
}

void EquipmentBags::SelectPiece(std::size_t position) {
    if (position < m_pieces.size()) {
        m_selected = position;
        ShowDetails();
    }
}

std::optional<BagPiece> EquipmentBags::TargetPiece() {
    if (!HasPieces()) {
        return std::nullopt;
    }
    if (!m_selected) {
        m_selected = 0;
    }
    return m_pieces[*m_selected];
}

void EquipmentBags::EditElement(int k, const std::string& text) {
    if (k < 1 || k > 5) {
        return;
    }
    boxes.elements[k - 1] = text;
    if (const std::optional<BagPiece> target = TargetPiece()) {
        m_context.session.WriteInt32(PieceElementAddress(At(target->address, 0), k),
                                     LeadingInt(text));
    }
}

void EquipmentBags::BulkElementSet(std::size_t position) {
    if (position > 5 || !HasPieces()) {
        m_context.feedback.PromptSound(1);
        return;
    }
    const std::int32_t value = LeadingInt(boxes.bulkValue);
    for (const BagPiece& entry : m_pieces) {
        for (int k = 1; k <= 5; ++k) {
            // Position 0 means the five elements together and 1 to 5 a single one, so 3 writes
            // element 3 of every listed piece.
            if (position == 0 || static_cast<std::size_t>(k) == position) {
                m_context.session.WriteInt32(PieceElementAddress(At(entry.address, 0), k), value);
            }
        }
    }
    ShowDetails();
    m_context.feedback.PromptSound(1);
}

void EquipmentBags::SetSpiritStone(std::size_t position) {
    const std::optional<BagPiece> target = TargetPiece();
    if (target && position < m_stones.size()) {
        boxes.spiritStone = position;
        m_context.session.WriteInt32(At(target->address, piece::kSpiritStone),
                                     m_stones[position].id);
    }
    m_context.feedback.PromptSound(1);
}

void EquipmentBags::SetAllSpiritStones(std::size_t position) {
    if (HasPieces() && position < m_stones.size()) {
        for (const BagPiece& entry : m_pieces) {
            m_context.session.WriteInt32(At(entry.address, piece::kSpiritStone),
                                         m_stones[position].id);
        }
        ShowDetails();
    }
    m_context.feedback.PromptSound(1);
}

void EquipmentBags::ReplaceEquipment(std::size_t position) {
    const std::optional<BagPiece> target = TargetPiece();
    if (target && position < m_candidates.size()) {
        GameSession& game = m_context.session;
        equipmentTable.Fill(game);
        const std::int32_t id = m_candidates[position].id;
        const std::int64_t definition = equipmentTable.Definition(id);
        // A definition of -1 means that the table has no such id, and the piece is left alone.
        // Pointer and id are written as a pair so that the piece's name and number agree.
        if (definition != -1) {
            game.WriteInt32(At(target->address, piece::kDefinition), Word(definition));
            game.WriteInt32(At(target->address, piece::kEquipmentId), id);
            ListPieces();
        }
    }
    m_context.feedback.PromptSound(1);
}

// Adds one new piece for each chosen candidate known to the game's table, so a position given
// twice adds two. Room and map are checked before the first write, so a refusal leaves the bag,
// the map and the region as they were.
void EquipmentBags::AddCandidates(const std::vector<std::size_t>& positions) {
    GameSession& game = m_context.session;
    const auto done = [this] { m_context.feedback.PromptSound(1); };
    if (!game.IsAttached()) {
        return done();
    }
    FindBags();
    const std::int64_t bag = bags.equipment[m_slot];
    const std::int64_t region = game.Attachment().scratch.equipmentRegions[m_slot];
    if (bag == 0 || region <= 0) {
        return done();
    }
    equipmentTable.Fill(game);
    std::vector<std::int32_t> ids;  // the chosen ids the game's table knows, in order
    for (const std::size_t position : positions) {
        if (position < m_candidates.size() &&
            equipmentTable.Definition(m_candidates[position].id) != -1) {
            ids.push_back(m_candidates[position].id);
        }
    }
    const Address g = At(region, 0);
    const PointerList list = game.ReadPointerList(At(bag, 0x1C));
    const std::int64_t n = list.count;
    // The real room: list entries, free node records and free piece records of the region.
    const ByteRun snapshot = game.ReadBytes(g, kEquipmentRegionSize);
    std::vector<Address> freeNodes;
    std::vector<Address> freePieces;
    // After a short read both lists stay empty, so room cannot exceed 0 and new pieces are
    // refused.
    if (snapshot.size() == kEquipmentRegionSize) {
        for (std::uint32_t i = 0; i < kRegionNodeCapacity; ++i) {
            const std::uint32_t offset = kRegionNodesOffset + i * kRegionNodeSize;
            if (IsFree(snapshot, offset, kRegionNodeSize)) {
                freeNodes.push_back(At(g, offset));
            }
        }
        for (std::uint32_t i = 0; i < kRegionPieceCapacity; ++i) {
            const std::uint32_t offset = kRegionPiecesOffset + i * piece::kSize;
            if (IsFree(snapshot, offset, piece::kSize)) {
                freePieces.push_back(At(g, offset));
            }
        }
    }
    // The scarcest resource decides: 3 spare list entries, 5 free nodes and 2 free pieces give
    // room for 2.
    const std::int64_t room = std::min({static_cast<std::int64_t>(kRegionListCapacity) - n,
                                        static_cast<std::int64_t>(freeNodes.size()),
                                        static_cast<std::int64_t>(freePieces.size())});
    const Address header = ItemMapHeader();
    GameTree tree(game, header);
    const Address countField = ItemMapCountField();
    if (header == 0 || header == At(-1, 0)) {
        return done();  // no item map to hang new pieces in
    }
    // The capacity test counts the chosen positions, including those that dropped out of ids, so
    // it can refuse a choice that room alone would take. The map is asked about the first key the
    // loop below will try.
    if (n < 0 || static_cast<std::int64_t>(positions.size()) + n > kRegionListCapacity ||
        static_cast<std::int64_t>(ids.size()) > room ||
        (!ids.empty() && !tree.CanInsert(game.ReadInt32(countField) + 1000))) {
        m_context.feedback.Notice(TooManyPiecesText());
        return done();
    }
    if (ids.empty()) {
        ListPieces();
        return done();
    }
    // Move the list into the region once; its storage end never falls below its end.
    if (list.first != Word(region)) {
        // The entries are copied before the bag's pointers change, so the bag is not pointed at an
        // unfilled array. With n = 2 the end becomes g + 8 and the storage end g + 12, which
        // leaves room for one more.
        for (std::int64_t k = 0; k < n; ++k) {
            game.WriteInt32(At(g, 4 * k),
                            game.ReadInt32(PointerListElementAddress(list, Word(k + 1))));
        }
        game.WriteInt32(At(bag, 0x1C), Word(g));
        game.WriteInt32(At(bag, 0x20), Word(At(g, 4 * n)));
        game.WriteInt32(At(bag, 0x24), Word(At(g, 4 * (n + 1))));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int32_t c = game.ReadInt32(countField);
        std::int32_t key = c + 1000;
        // Deleting lowers the count, so count + 1000 may already be taken: with a count of 12 and
        // keys 1012 and 1013 in use, the new key is 1014.
        for (int probe = 0; probe < kMaxKeyProbes && tree.Find(key); ++probe) {
            ++key;
        }
        const Address node = freeNodes[i];
        const Address created = freePieces[i];
        // Key and value are in the record before Insert links it, so the map does not gain a node
        // with empty contents.
        game.WriteInt32(At(node, kMapNodeKey), key);
        game.WriteInt32(At(node, kMapNodeValue), Word(created));
        if (!tree.Insert(node, key)) {
            // The map could not be walked: give the node record back, add nothing more.
            game.WriteInt32(At(node, kMapNodeKey), 0);
            game.WriteInt32(At(node, kMapNodeValue), 0);
            break;
        }
        game.WriteInt32(countField, c + 1);
        const std::int32_t end = game.ReadInt32(At(bag, 0x20));
        game.WriteInt32(At(end, 0), Word(created));
        game.WriteInt32(At(bag, 0x20), Word(At(end, 4)));
        // The storage end is raised when it left less than 4 bytes for the entry: with end and
        // storage end both at g + 12, both become g + 16.
        if (game.ReadInt32(At(bag, 0x24)) - end < 4) {
            game.WriteInt32(At(bag, 0x24), Word(At(end, 4)));
        }
        // Fields not written here stay 0, since the record was picked for being all zero. The 1 in
        // kCreatedA marks it as taken for later scans, and the item key is what DeleteOne uses to
        // find the node.
        game.WriteInt32(At(created, piece::kTypeWord), piece::kCreatedTypeWord);
        game.WriteInt32(At(created, piece::kItemKey), key);
        game.WriteInt32(At(created, piece::kCreatedA), 1);
        game.WriteInt32(At(created, piece::kCreatedB), 1);
        game.WriteInt32(At(created, piece::kDefinition), Word(equipmentTable.Definition(ids[i])));
        game.WriteInt32(At(created, piece::kEquipmentId), ids[i]);
    }
    ListPieces();
    done();
}

void EquipmentBags::ActivatePieces(const std::vector<std::size_t>& positions) {
    if (!m_context.Settings().freeDelete) {
        if (!positions.empty()) {
            SelectPiece(positions.front());
        }
        return;
    }
    DeletePieces(positions);
    m_context.feedback.PromptSound(1);
}

void EquipmentBags::DeletePieces(std::vector<std::size_t> positions) {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    FindBags();
    const std::int64_t bag = bags.equipment[m_slot];
    if (bag == 0) {
        return;
    }
    // Highest first, since a deletion shifts later entries down: for 1 and 3, removing 1 first
    // would move the other piece to 2. Duplicates go because a second pass would delete the piece
    // that moved into the gap.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const std::size_t j : positions) {
        DeleteOne(bag, j);
    }
    m_selected.reset();
    ListPieces();
}

void EquipmentBags::DeleteOne(std::int64_t bag, std::size_t position) {
    GameSession& game = m_context.session;
    const PointerList list = game.ReadPointerList(At(bag, 0x1C));
    const std::int64_t n = std::min<std::int64_t>(list.count, kMaxBagEntries);
    const std::int64_t j = static_cast<std::int64_t>(position);
    if (j >= n) {
        return;
    }
    const Address first = At(list.first, 0);
    // Has to be read before the shift below overwrites this entry.
    const Address removed = At(game.ReadInt32(At(first, 4 * j)), 0);
    for (std::int64_t k = j; k + 1 < n; ++k) {
        game.WriteInt32(At(first, 4 * k), game.ReadInt32(At(first, 4 * (k + 1))));
    }
    // For n = 4 and j = 1, entries 2 and 3 have moved to 1 and 2; entry 3 is cleared and the end
    // becomes first + 12.
    game.WriteInt32(At(first, 4 * (n - 1)), 0);
    game.WriteInt32(At(bag, 0x20), Word(At(first, 4 * (n - 1))));

    // The piece's node leaves the item map together with the count, or neither changes.
    GameTree tree(game, ItemMapHeader());
    const std::optional<Address> node = tree.Find(game.ReadInt32(At(removed, piece::kItemKey)));
    // A matching key is not proof enough: the node must also point at this piece, or another
    // piece's node would be removed.
    if (!node || game.ReadInt32(At(*node, kMapNodeValue)) != Word(removed)) {
        return;
    }
    tree.Erase(*node);
    const Address countField = ItemMapCountField();
    game.WriteInt32(countField, game.ReadInt32(countField) - 1);
    // Records of the editor's region become free again.
    const std::int64_t region = game.Attachment().scratch.equipmentRegions[m_slot];
    // The ranges are half-open, and a region of 0 or less means that there is none. Records the
    // game allocated itself lie outside and are not zeroed.
    const auto inRegion = [&](Address at, std::uint32_t from, std::uint32_t to) {
        return region > 0 && at >= At(region, from) && at < At(region, to);
    };
    // One buffer serves both sizes, so kRegionNodeSize must not exceed piece::kSize. Zeroing has
    // to follow Erase, which works on the linked node, and makes IsFree accept the records again.
    const std::vector<unsigned char> zeros(piece::kSize, 0);
    if (inRegion(*node, kRegionNodesOffset, kRegionPiecesOffset)) {
        game.WriteBytes(*node, std::span(zeros.data(), kRegionNodeSize));
    }
    if (inRegion(removed, kRegionPiecesOffset, kEquipmentRegionSize)) {
        game.WriteBytes(removed, std::span(zeros.data(), piece::kSize));
    }
}

}  // namespace tw
