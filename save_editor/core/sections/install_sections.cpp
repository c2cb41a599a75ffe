/*
 * Creates the section objects of a save, moves their ownership into the save and returns plain
 * pointers to the same objects under their concrete types. Progress and inventory come first
 * because party is built with pointers to their data.
 */
#include "save_editor/core/sections/install_sections.hpp"

#include "save_editor/core/sections/achievements_file.hpp"
#include "save_editor/core/sections/flag_list.hpp"
#include "save_editor/core/sections/inventory.hpp"
#include "save_editor/core/sections/map_items.hpp"
#include "save_editor/core/sections/party.hpp"
#include "save_editor/core/sections/pets.hpp"
#include "save_editor/core/sections/progress.hpp"

namespace tw {

InstalledSections InstallSections(OpenSave& save, const Game1Catalogs& catalogs,
                                  DisplayScript script) {
    auto progress = std::make_unique<ProgressSection>(catalogs, script);
    auto inventory = std::make_unique<InventorySection>(catalogs, script);
    auto party =
        std::make_unique<PartySection>(catalogs, script, &progress->Membership(), inventory.get());
    // Taken before the moves below, which leave the unique_ptrs null; the objects keep their
    // addresses, so these pointers and party's links stay valid.
    InstalledSections installed{progress.get(), inventory.get(), party.get()};
    // Settings are numbered from 1 and slots from 0, so setting 1 lands in slot 0. Assigning to a
    // slot destroys the section it held, and pointers from an earlier install dangle.
    const auto slot = [&save](SectionSetting setting) -> std::unique_ptr<SaveSection>& {
        return save.sections[static_cast<std::size_t>(static_cast<int>(setting) - 1)];
    };
    slot(SectionSetting::Progress) = std::move(progress);
    slot(SectionSetting::Inventory) = std::move(inventory);
    slot(SectionSetting::Party) = std::move(party);

    auto mapItems = std::make_unique<MapItemsSection>(catalogs, script);
    installed.mapItems = mapItems.get();
    slot(SectionSetting::MapItems) = std::move(mapItems);
    for (const FlagListMember& member : FlagListMembers()) {
        auto list = std::make_unique<FlagListSection>(member, catalogs, script);
        // Indexed by list id, while the save's slot follows the setting number.
        installed.flagLists[static_cast<std::size_t>(member.id)] = list.get();
        slot(member.setting) = std::move(list);
    }
    auto pets = std::make_unique<PetsSection>(catalogs, script);
    installed.pets = pets.get();
    slot(SectionSetting::Pets) = std::move(pets);
    auto achievements = std::make_unique<AchievementsFileSection>(catalogs, script);
    installed.achievements = achievements.get();
    save.achievementFile = std::move(achievements);
    return installed;
}

}  // namespace tw
