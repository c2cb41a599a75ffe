#pragma once
// The family of the pages "书信", "博物" and "成就": the four flag lists (letters, chivalry
// list, entries, mirror flowers) driven by their member table, the achievements and the
// monster compendium.

#include <array>

#include "memory_editor/core/collections/achievements.hpp"
#include "memory_editor/core/collections/compendium.hpp"
#include "memory_editor/core/collections/flag_list.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

class Collections final : public FeatureFamily {
  public:
    explicit Collections(FamilyContext& context)
        : flagLists{FlagList(context, CollectionListMemberOf(CollectionListId::Letters)),
                    FlagList(context, CollectionListMemberOf(CollectionListId::Chivalry)),
                    FlagList(context, CollectionListMemberOf(CollectionListId::Entries)),
                    FlagList(context, CollectionListMemberOf(CollectionListId::MirrorFlowers))},
          achievements(context),
          compendium(context) {}

    std::string_view Name() const override { return "collections"; }
    void Detached() override {
        for (FlagList& list : flagLists) {
            list.Detached();
        }
        achievements.Detached();
        compendium.Detached();
    }
    void SettingsChanged() override { compendium.SettingsChanged(); }

    FlagList& List(CollectionListId id) { return flagLists[static_cast<std::size_t>(id)]; }

    std::array<FlagList, kCollectionListCount> flagLists;
    Achievements achievements;
    Compendium compendium;
};

}  // namespace tw
