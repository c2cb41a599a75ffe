/*
 * Lists the monsters stored in a game map and swaps one for another by re-keying its map node in
 * the game's memory. ReadList walks the map under the object found by Holder and keeps each node's
 * key address in m_list. Replace takes a position in the list built by Choices, picks the row in
 * selectedRow and leaves the tree work to MoveNode. PickEntry goes the other way, from a listed
 * row to its selector position. A list must have been read and a row selected before a replacement
 * can happen.
 */
#include "memory_editor/core/home/placed_monsters.hpp"

#include <algorithm>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/equipment_bags/game_tree.hpp"
#include "memory_editor/core/home/home_activities.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

std::vector<CatalogChoice> PlacedMonsters::Choices() const {
    // Position 0 is a command entry, not a monster, so catalog row r sits at position r + 1.
    // Replace and PickEntry both rely on this shift, and on the rows staying in catalog order.
    std::vector<CatalogChoice> choices{{0, Utf8ToGbk("读取摆放中的怪物")}};
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Monster);
    for (std::size_t row = 0; row < catalog.RowCount(); ++row) {
        choices.push_back({LeadingInt(catalog.Field(row, 2)), std::string(catalog.Field(row, 3))});
    }
    return choices;
}

std::string PlacedMonsters::MonsterName(std::int32_t id) const {
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Monster);
    const std::optional<std::size_t> row = catalog.FindByText(2, IntText(id));
    return row ? std::string(catalog.Field(*row, 3)) : Utf8ToGbk("未知怪物");
}

std::int64_t PlacedMonsters::Holder() {
    // Found by its key: the activity map's root changes whenever the game rebalances it.
    return ResolveHomeActivities(m_context.session)[static_cast<std::size_t>(
        kPlacedMonsterActivityType - kFirstActivityType)];
}

void PlacedMonsters::ReadList() {
    // Clearing the selection together with the list keeps selectedRow from pointing at a different
    // monster after the rows are rebuilt.
    GameSession& game = m_context.session;
    m_list.clear();
    selectedRow.reset();
    const std::int64_t holder = Holder();
    if (holder == 0) {
        return;
    }
    const std::int32_t count = game.ReadInt32(At(holder, 0x20));
    // The test comes before the cast to std::size_t below: a count of -1 would turn into a huge
    // value and be capped at 200 instead of meaning an empty map.
    if (count <= 0) {
        return;
    }
    const std::vector<Address> nodes =
        game.WalkMap(At(game.ReadInt32(At(holder, 0x1C)), 0),
                     std::min(static_cast<std::size_t>(count), kMaxPlacedMonsters));
    const std::size_t taken = nodes.size();
    for (std::size_t i = 0; i < taken; ++i) {
        const Address keyField = At(nodes[i], kMapNodeKey);
        const std::int32_t id = game.ReadInt32(keyField);
        // The key's address is kept beside the id, so MoveNode can get back to the node by
        // subtracting kMapNodeKey.
        m_list.push_back({keyField, id, MonsterName(id)});
    }
}

void PlacedMonsters::ShowPlacedMonsters() {
    SoundWhenDone sound(m_context.feedback);
    if (m_context.session.IsAttached()) {
        ReadList();
        m_context.feedback.ClearOutput();
    }
}

// Returns true when the node carries the new id. On false the caller must not use monster again:
// the stale-node path calls ReadList, which clears m_list and leaves the reference dangling.
bool PlacedMonsters::MoveNode(Address header, PlacedMonster& monster, std::int32_t id) {
    GameSession& game = m_context.session;
    GameTree tree(game, header);
    const Address node = monster.keyField - kMapNodeKey;
    const std::int32_t old = game.ReadInt32(monster.keyField);
    // Must come before the search for the new key, which would otherwise find this very node and
    // report the monster as already placed.
    if (old == id) {
        return true;
    }
    // The listed node must still be the map's node of its key, and the new key must be free:
    // two nodes with one key would leave the map unable to find either.
    if (tree.Find(old) != node) {
        ReadList();
        return false;
    }
    if (tree.Find(id)) {
        m_context.feedback.Notice(Utf8ToGbk("这个怪物已经摆放在家园中了"));
        return false;
    }
    // Asked while the tree is still untouched, so a refusal here needs no undoing.
    if (!tree.CanInsert(id)) {
        m_context.feedback.Notice(Utf8ToGbk("摆放怪物的记录已经损坏，没有替换"));
        return false;
    }
    // The key may change only while the node is out of the tree, because the search order depends
    // on it. The same node is linked in again, so keyField stays valid for the list row.
    tree.Erase(node);
    game.WriteInt32(monster.keyField, id);
    if (!tree.Insert(node, id)) {
        // The walk failed only now: the node goes back under its old key.
        game.WriteInt32(monster.keyField, old);
        tree.Insert(node, old);
        m_context.feedback.Notice(Utf8ToGbk("摆放怪物的记录已经损坏，没有替换"));
        return false;
    }
    return true;
}

void PlacedMonsters::Replace(std::size_t position) {
    SoundWhenDone sound(m_context.feedback);
    const std::vector<CatalogChoice> choices = Choices();
    if (position >= choices.size()) {
        return;
    }
    selectorPosition = position;
    if (!m_context.session.IsAttached()) {
        return;
    }
    if (position == 0) {
        ReadList();
        return;
    }
    // Reading the list also resets selectedRow, so a call that starts with an empty list ends at
    // the next check: it fills the list and replaces nothing.
    if (m_list.empty()) {
        ReadList();
    }
    if (!selectedRow || *selectedRow >= m_list.size()) {
        return;
    }
    const std::int64_t holder = Holder();
    if (holder == 0) {
        return;
    }
    PlacedMonster& monster = m_list[*selectedRow];
    const Address header = At(m_context.session.ReadInt32(At(holder, 0x1C)), 0);
    if (MoveNode(header, monster, choices[position].id)) {
        // The row is updated in place rather than by ReadList, which keeps it selected for another
        // replacement.
        monster.id = choices[position].id;
        monster.text = choices[position].text;
    }
}

void PlacedMonsters::PickEntry() {
    SoundWhenDone sound(m_context.feedback);
    if (!selectedRow || *selectedRow >= m_list.size()) {
        if (m_context.session.IsAttached()) {
            ReadList();
        }
        return;
    }
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Monster);
    const std::optional<std::size_t> row = catalog.FindByText(2, IntText(m_list[*selectedRow].id));
    // Adds one for the command entry at position 0: catalog row 4 is selector position 5. An id
    // the catalog lacks leaves the selector without a position.
    selectorPosition = row ? std::optional<std::size_t>(*row + 1) : std::nullopt;
}

}  // namespace tw
