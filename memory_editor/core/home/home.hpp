#pragma once
// The page "家园": the home's activity timers with their lock and the placed monsters.

#include "memory_editor/core/home/home_timers.hpp"
#include "memory_editor/core/home/placed_monsters.hpp"
#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

class Home final : public FeatureFamily {
  public:
    explicit Home(FamilyContext& context) : timers(context), monsters(context) {}

    std::string_view Name() const override { return "home"; }
    // The growth table's nodes are read once per attach.
    void Attached() override { timers.Attached(); }
    void Detached() override {
        timers.Detached();
        monsters.Detached();
    }
    std::vector<Lock*> Locks() override { return {&timers.TimeLock()}; }

    HomeTimers timers;
    PlacedMonsters monsters;
};

}  // namespace tw
