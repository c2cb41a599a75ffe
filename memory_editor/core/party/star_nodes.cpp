// The star page of PartyCharacters: the 16 star nodes of the selected character (their
// addresses kept per selector position until detach) and the star points.

#include <array>
#include <string_view>

#include "common/text/codecs.hpp"
#include "common/text/number.hpp"
#include "memory_editor/core/party/party_characters.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

namespace {

// The game stores states from 1, one above the position here: state 1 is entry 0 and state 3 is
// entry 2, "已经点亮".
constexpr std::array<std::string_view, 5> kStates{"不能点亮", "可以点亮", "已经点亮", "强化1级",
                                                  "强化2级"};
// Elements are stored from 0 and index this list directly, without the shift the states need.
constexpr std::array<std::string_view, 6> kElements{"空", "木", "火", "水", "金", "土"};
constexpr std::int32_t kLitState = 3;

// The entry's text (GBK); empty for a value the selector does not list (a failed read).
template <std::size_t N>
std::string EntryText(const std::array<std::string_view, N>& entries, std::int64_t index) {
    // The range is checked while the index is still signed. A failed state read arrives here as
    // -2, which the cast alone would turn into a huge index.
    return index >= 0 && index < static_cast<std::int64_t>(N)
               ? Utf8ToGbk(entries[static_cast<std::size_t>(index)])
               : std::string();
}

}  // namespace

// Answers by position alone when that position has a stored list; the record is read only on a
// miss. A position outside the cache range walks the map on each call and stores nothing.
std::vector<Address> PartyCharacters::StarNodeAddresses(int position, Address record) {
    const bool cached = position >= 0 && position < kStarCachePositions;
    if (cached && m_starNodes[static_cast<std::size_t>(position)]) {
        return *m_starNodes[static_cast<std::size_t>(position)];
    }
    GameSession& game = m_context.session;
    const std::int32_t container = game.ReadInt32(At(record, 0x574));
    std::vector<Address> stars;
    // The value field of a map node holds a pointer to the star, so one more read per node gives
    // the address the other methods use. The walk is limited to kStarNodes entries.
    for (const Address node : game.WalkMap(At(game.ReadInt32(At(container, 0x0C)), 0),
                                           static_cast<std::size_t>(kStarNodes))) {
        stars.push_back(static_cast<Address>(game.ReadInt32(At(node, kMapNodeValue))));
    }
    if (cached) {
        m_starNodes[static_cast<std::size_t>(position)] = stars;
    }
    return stars;
}

// Only the addresses come from the cache. Id (+0), state (+4) and element (+8) are read on each
// call, so changes made by the game or by the choose methods show up.
std::vector<StarNodeState> PartyCharacters::ReadStarNodes(int position, Address record) {
    GameSession& game = m_context.session;
    std::vector<StarNodeState> states;
    for (const Address node : StarNodeAddresses(position, record)) {
        states.push_back({node, game.ReadInt32(At(node, 0)), game.ReadInt32(At(node, 4)),
                          game.ReadInt32(At(node, 8))});
    }
    return states;
}

// Compares the character id and the node id as texts with catalog fields 1 and 2; the first
// matching row wins. Without a match, node 7 is shown as "星蕴=7".
std::string PartyCharacters::StarName(const std::string& idText, std::int32_t nodeId) const {
    const Game2Catalog& catalog = m_context.catalogs.Get(Game2CatalogKind::Star);
    const std::string nodeText = IntText(nodeId);
    for (std::size_t i = 0; i < catalog.RowCount(); ++i) {
        if (catalog.Field(i, 1) == idText && catalog.Field(i, 2) == nodeText) {
            return std::string(catalog.Name(i));
        }
    }
    return Utf8ToGbk("星蕴=") + nodeText;
}

// Rebuilds the rows in the order of StarNodeAddresses. ClickStarCell and the choose methods turn a
// row number back into a node by that order, so sorting or skipping rows here would make them hit
// the wrong star. When detached, the old rows stay.
void PartyCharacters::ShowStarNodes() {
    GameSession& game = m_context.session;
    if (!game.IsAttached()) {
        return;
    }
    const int position = m_partyLists.SelectedCharacter();
    const Address record = CharacterRecord(position);
    const std::string idText = game.ReadTerminatedText(At(game.ReadInt32(At(record, 0x560)), 0x24));
    starPoints = IntText(game.ReadInt32(At(game.Attachment().starPointerAddress, 0)));
    m_starRows.clear();
    for (const StarNodeState& node : ReadStarNodes(position, record)) {
        StarRow row;
        row.name = StarName(idText, node.id);
        // The state is widened before the subtraction, so even the smallest 32-bit value cannot
        // overflow.
        row.state = EntryText(kStates, static_cast<std::int64_t>(node.state) - 1);
        row.element = EntryText(kElements, node.element);
        m_starRows.push_back(row);
    }
}

// Remembers the cell for the choose methods and opens the selector of its column, 1 for state and
// 2 for element. The first star is in row 2: row 2 gives node 1, which is index 0. Both selectors
// are reset before the checks, so a click outside the star cells leaves neither open from an
// earlier click.
void PartyCharacters::ClickStarCell(int row, int column) {
    if (!m_context.session.IsAttached()) {
        return;
    }
    m_starRow = row;
    m_starColumn = column;
    m_starStateSelector = {};
    m_starElementSelector = {};
    const int node = row - 1;
    if (row < 2 || node > static_cast<int>(m_starRows.size()) || (column != 1 && column != 2)) {
        return;
    }
    // The rows hold only display texts, so the numbers are read again. The fresh list is checked
    // against the node too, as it need not be as long as the rows.
    const std::vector<StarNodeState> nodes = ReadStarNodes(
        m_partyLists.SelectedCharacter(), CharacterRecord(m_partyLists.SelectedCharacter()));
    if (node > static_cast<int>(nodes.size())) {
        return;
    }
    const StarNodeState& state = nodes[static_cast<std::size_t>(node - 1)];
    FloatingSelector& selector = column == 1 ? m_starStateSelector : m_starElementSelector;
    // Entry and count must match what the choose methods accept: positions 0..9 for states and
    // 0..11 for elements. A value outside them, such as -1 from a failed read, selects nothing.
    const std::int64_t entry = column == 1 ? state.state - 1 : state.element;
    const std::int64_t entries = column == 1 ? 10 : 12;
    selector.visible = true;
    selector.selection = entry >= 0 && entry < entries ? static_cast<int>(entry) : -1;
}

// Positions 0..4 set the clicked star to state 1..5; positions 5..9 set all stars of the character
// to state 1..5. Position 2 writes 3 to one star, position 7 writes 3 to all. Even without a write
// the selector closes and the rows are refreshed.
void PartyCharacters::ChooseStarState(int position) {
    const SoundWhenDone sound(m_context.feedback);  // every choice ends with sound 1
    GameSession& game = m_context.session;
    if (game.IsAttached() && position >= 0 && position <= 9) {
        const std::vector<Address> nodes = StarNodeAddresses(
            m_partyLists.SelectedCharacter(), CharacterRecord(m_partyLists.SelectedCharacter()));
        if (position >= 5) {
            for (const Address node : nodes) {
                game.WriteInt32(At(node, 4), position - 4);
            }
        } else if (m_starRow >= 2 && m_starRow - 1 <= static_cast<int>(nodes.size())) {
            game.WriteInt32(At(nodes[static_cast<std::size_t>(m_starRow - 2)], 4), position + 1);
        }
    }
    m_starStateSelector.visible = false;
    ShowStarNodes();
}

// Raises the state to kLitState only from below, so a star already at state 4 or 5 keeps its
// level.
void PartyCharacters::SetStarElement(Address node, std::int32_t element) {
    GameSession& game = m_context.session;
    game.WriteInt32(At(node, 8), element);
    // An element only counts on a lit node.
    if (game.ReadInt32(At(node, 4)) < kLitState) {
        game.WriteInt32(At(node, 4), kLitState);
    }
}

// Positions 0..5 give the clicked star that element, and 6..11 give all stars element position -
// 6. Position 8, for example, writes element 2 to each star.
void PartyCharacters::ChooseStarElement(int position) {
    const SoundWhenDone sound(m_context.feedback);  // every choice ends with sound 1
    GameSession& game = m_context.session;
    if (game.IsAttached() && position >= 0 && position <= 11) {
        const std::vector<Address> nodes = StarNodeAddresses(
            m_partyLists.SelectedCharacter(), CharacterRecord(m_partyLists.SelectedCharacter()));
        if (position >= 6) {
            for (const Address node : nodes) {
                SetStarElement(node, position - 6);
            }
        } else if (m_starRow >= 2 && m_starRow - 1 <= static_cast<int>(nodes.size())) {
            SetStarElement(nodes[static_cast<std::size_t>(m_starRow - 2)], position);
        }
    }
    m_starElementSelector.visible = false;
    ShowStarNodes();
}

// The typed text is kept as it is, attached or not; the next ShowStarNodes on an attached game
// replaces it with the number read from the game.
void PartyCharacters::EditStarPoints(const std::string& text) {
    starPoints = text;
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        game.WriteInt32(At(game.Attachment().starPointerAddress, 0), LeadingInt(text));
    }
}

}  // namespace tw
