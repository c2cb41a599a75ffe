#include "tests/save_editor_ui/synthetic_save.hpp"

#include "tests/support/section_records.hpp"
#include "tests/support/section_records_more.hpp"

namespace tw::test {

std::string SyntheticSectionsSave() {
    SectionsSaveOptions options;
    // The progress writer stores the play time from its whole-second boxes, so only a whole
    // number of seconds comes back unchanged.
    options.header.playTime = 3600.0f;
    return BuildSectionsSave(options);
}

std::string SyntheticSaveWithWeapons() {
    SectionsSaveOptions options;
    options.header.playTime = 3600.0f;
    // Every category up to 武器 holds an item: the builder ends the bag at an empty one.
    options.bag.push_back({{"9998_Test", 1}});
    options.bag.push_back({{"9997_Test", 1}});
    options.bag.push_back({{"2102_Item", 1}, {"2103_Item", 1}, {"12345_Test", 1}});
    return BuildSectionsSave(options);
}

std::string SyntheticSaveWithUnknownSpells() {
    SectionsSaveOptions options;
    options.header.playTime = 3600.0f;
    options.party = DefaultParty();
    options.party[0].spells = {1001, 0, 424242, 424243};
    return BuildSectionsSave(options);
}

std::string SyntheticSaveWithGuestsFirst() {
    SectionsSaveOptions options;
    options.header.playTime = 3600.0f;
    options.header.partyCodes = {"Tusu", "Lansheng", "Qingxue"};
    for (const char* code : {"TusuT", "Lingyue", "Fuqu", "Ziyin", "TusuX", "LanshengD", "Shaogong",
                             "Nainiang", "QianshangD"}) {
        TestCharacter guest;
        guest.code = code;
        guest.partyFlag = 0;
        options.party.push_back(guest);
    }
    for (const char* code : {"Tusu", "Lansheng", "Qingxue"}) {
        TestCharacter member;
        member.code = code;
        options.party.push_back(member);
    }
    return BuildSectionsSave(options);
}

std::string SyntheticCollectionsSave() {
    CollectionsSaveOptions options;
    options.header.playTime = 3600.0f;
    // The lore book's "new" flag reads any byte but 1 as ticked and writes it as 0, so only 0
    // and 1 come back unchanged.
    options.lore = {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    return BuildCollectionsSave(options);
}

std::string SyntheticAchievementFile() {
    return BuildAchievementFile({{"EffortLib_101", 0, 1, 3}, {"EffortLib_102", 1, 0, 5}}, 500);
}

}  // namespace tw::test
