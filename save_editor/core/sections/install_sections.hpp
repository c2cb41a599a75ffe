#pragma once
// Puts the progress, inventory and party sections into an open save, linked as the editor
// needs them: the party operations change the header's member list, and equipment
// replacement offers the items of the bag.

#include <array>

#include "common/text/display_text.hpp"
#include "save_editor/core/catalogs/game1_catalogs.hpp"
#include "save_editor/core/open_save.hpp"

namespace tw {

class ProgressSection;
class InventorySection;
class PartySection;
class MapItemsSection;
class FlagListSection;
class PetsSection;
class AchievementsFileSection;

struct InstalledSections {
    ProgressSection* progress = nullptr;
    InventorySection* inventory = nullptr;
    PartySection* party = nullptr;
    MapItemsSection* mapItems = nullptr;
    // The seven flag lists, in the order of FlagListId.
    std::array<FlagListSection*, 7> flagLists{};
    PetsSection* pets = nullptr;
    AchievementsFileSection* achievements = nullptr;
};

// The sections live in save.sections (one per section setting) and save.achievementFile, and use
// the catalogs, which must outlive the save.
InstalledSections InstallSections(OpenSave& save, const Game1Catalogs& catalogs,
                                  DisplayScript script);

}  // namespace tw
