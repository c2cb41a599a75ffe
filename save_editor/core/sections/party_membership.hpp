#pragma once
// The party member list of the save header and the list of the other characters. The progress
// section reads and writes the member list (it is stored in the header); the party section's
// membership operations change it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"

namespace tw {

struct PartyMember {
    // Display name (character catalog; "未知人物" when missing).
    ScreenText name;
    // Character id from the catalog (−1 when missing): the item value of the lists.
    std::int32_t id = -1;
    // The character code (GBK) as stored; written back when the list is rebuilt.
    std::string code;
};

struct PartyMembership {
    // The party member list; the leader list holds "领队=" + the same names, index for index.
    std::vector<PartyMember> members;
    // Characters of the attribute grid that are not in the party.
    std::vector<PartyMember> others;
    // Selected leader list index, −1 for none.
    int leader = -1;
    // Set by the membership operations: the header's member list is rebuilt at the next write.
    bool changed = false;
    // The header was read (section setting 1): the other-characters list is filled.
    bool headerRead = false;
};

// The character catalog row of a code: display name and id ("未知人物" and −1 when missing).
PartyMember CharacterByCode(const Game1Catalogs& catalogs, std::string_view code,
                            DisplayScript script);

}  // namespace tw
