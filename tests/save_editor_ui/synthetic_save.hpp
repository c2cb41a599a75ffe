#pragma once
// Synthetic saves for the window tests, built apart from Qt's headers (whose `slots` keyword
// clashes with the save builder's field names).

#include <string>

namespace tw::test {

// A save with every section the builder knows, with a play time of whole seconds.
std::string SyntheticSectionsSave();
// The same with three weapons in the bag: 2102_Item, 2103_Item and 12345_Test, whose id has
// five digits.
std::string SyntheticSaveWithWeapons();
// The first test character holds the spells 1001, 0, 424242 and 424243 (the last two are not
// in the spell catalog).
std::string SyntheticSaveWithUnknownSpells();
// Twelve characters: nine guests (not in the party) first, then the party "Tusu", "Lansheng"
// and "Qingxue".
std::string SyntheticSaveWithGuestsFirst();
// A save with the flag lists (letters, cooking, chivalry, manual, bestiary, lore, plot display),
// map items and pets.
std::string SyntheticCollectionsSave();
// An achievement file (userdata.SAV) with two entries and the score 500.
std::string SyntheticAchievementFile();

}  // namespace tw::test
