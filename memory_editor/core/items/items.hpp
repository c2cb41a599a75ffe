#pragma once
// The family of the page "物品烹饪" and the item cooldowns of the page "战斗": the item bags,
// cooking and the cooldown lock.

#include "memory_editor/core/equipment_bags/equipment_bags.hpp"
#include "memory_editor/core/items/cooking.hpp"
#include "memory_editor/core/items/item_bags.hpp"
#include "memory_editor/core/items/item_cooldowns.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

class Items final : public FeatureFamily {
  public:
    Items(FamilyContext& context, EquipmentBags& bags)
        : itemBags(context, bags), cooking(context), cooldowns(context) {}

    std::string_view Name() const override { return "items"; }
    void Detached() override {
        itemBags.Detached();
        cooking.Detached();
    }
    void SettingsChanged() override { cooking.SettingsChanged(); }
    std::vector<Lock*> Locks() override { return {&cooldowns.CooldownLock()}; }

    ItemBags itemBags;
    Cooking cooking;
    ItemCooldowns cooldowns;
};

}  // namespace tw
