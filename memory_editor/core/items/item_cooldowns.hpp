#pragma once
// Item cooldowns on the page "战斗": during a battle the lock "cooldown" keeps the ticked
// cooldown slots of the battle record (its item cooldown block at +0x50C) down at a value,
// the combo counters of our side and the fighting spirit (slot 12) up. One slot at a time is
// shown in a box and written when the user edits it; showing a slot is never an edit.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "memory_editor/core/session/feature_family.hpp"

namespace tw {

inline constexpr std::size_t kCooldownEntries = 12;
inline constexpr std::size_t kComboEntry = 11;
inline constexpr std::size_t kSpiritEntry = 12;
inline constexpr Address kCooldownBlock = 0x50C;
// Fighters of our side looked at, at most.
inline constexpr std::int32_t kMaxOurFighters = 64;

struct CooldownBoxes {
    std::array<bool, kCooldownEntries> ticked{};  // "古剑贰物品CD选择列表框1"
    std::string slot;            // "古剑贰物品CD编辑框1": the chosen entry's value
    std::string cooldown = "0";  // "古剑贰物品CD编辑框2": target of entries 1-10
    std::string spirit = "500";  // "古剑贰物品CD编辑框3": target of entry 12
};

class ItemCooldowns {
  public:
    explicit ItemCooldowns(FamilyContext& context);

    CooldownBoxes boxes;
    Lock& CooldownLock() { return m_lock; }
    // Where the combo target is typed: the battle page's box "古剑贰战斗编辑框5", which the
    // top-grade lock reads too (one box, two readers).
    void SetComboTarget(std::function<std::string()> comboTarget) {
        m_comboTarget = std::move(comboTarget);
    }

    // Entry k (1-12) chosen: shows its value in the slot box (nothing is written).
    void ChooseEntry(std::size_t k);
    std::size_t ChosenEntry() const { return m_chosen; }
    // The slot box's text changed. A text that is the value just shown is no edit; otherwise
    // the chosen slot (entry 1 when none) := the number, truncated.
    void SlotBoxChanged(const std::string& text);

    // The battle record now, and whether the game is in a battle (the enemy side has one).
    Address BattleRecord();
    bool InBattle();
    Address SlotAddress(std::size_t k) { return At(BattleRecord(), kCooldownBlock + 4 * (k - 1)); }

  private:
    void LockRule(GameSession& game);

    FamilyContext& m_context;
    Lock m_lock;
    std::function<std::string()> m_comboTarget;
    std::size_t m_chosen = 0;  // 0: none
    std::string m_shownText;
    bool m_shown = false;
};

}  // namespace tw
