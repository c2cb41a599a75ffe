/*
 * Follows fixed offsets from the game's party pointer to each character record and turns the
 * record into a selector entry that two lists share. RefreshPartyLists takes its addresses from
 * CharacterRecords, reads the id and name texts through the session and resets both selections. It
 * calls the followers last, so they see finished lists and selections.
 */
#include "memory_editor/core/party/party_lists.hpp"

#include <algorithm>

#include "common/text/number.hpp"
#include "memory_editor/core/catalogs/character_names.hpp"

namespace tw {

std::vector<Address> PartyLists::CharacterRecords() {
    GameSession& game = m_context.session;
    const std::int32_t party = game.ReadInt32(At(game.Attachment().partyPointerAddress, 0));
    const PointerList list = game.ReadPointerList(At(party, 0x28));
    std::vector<Address> records;
    const std::int32_t count = std::min(list.count, kMaxPartyCharacters);
    // Elements count from 1, so k runs up to and including count. A count of zero or below gives
    // no records, and a count of 100 gives the first 64.
    for (std::int32_t k = 1; k <= count; ++k) {
        records.push_back(static_cast<Address>(game.ReadInt32(PointerListElementAddress(list, k))));
    }
    return records;
}

void PartyLists::RefreshPartyLists() {
    m_characters.clear();
    m_levelUpCharacters.clear();
    GameSession& game = m_context.session;
    for (const Address character : CharacterRecords()) {
        const std::int32_t data = game.ReadInt32(At(character, 0x560));
        const std::string idText = game.ReadTerminatedText(At(data, 0x24));
        SelectorEntry entry;
        entry.text = m_context.Settings().builtInNames
                         ? BuiltInCharacterName(idText)
                         : game.ReadGameText(At(game.ReadInt32(At(data, 0x08)), 0));
        entry.value = LeadingInt(idText);
        m_characters.push_back(entry);
        m_levelUpCharacters.push_back(entry);
    }
    m_selectedCharacter = m_characters.empty() ? -1 : 0;
    m_selectedLevelUpCharacter = m_selectedCharacter;
    for (const auto& follower : m_followers) {
        follower();
    }
}

}  // namespace tw
