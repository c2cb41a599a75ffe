/*
 * Shows and changes battle values of the attached game, once by hand or repeatedly through a lock.
 * ChooseEntry picks an entry and puts its value in the slot box, and SlotBoxChanged writes an
 * edited box back to that entry. LockRule, handed to m_lock, holds the ticked entries at their
 * limits. Both ways of writing do nothing outside a battle.
 */
#include "memory_editor/core/items/item_cooldowns.hpp"

#include <algorithm>
#include <cmath>

#include "common/text/number.hpp"
#include "memory_editor/core/session/value_text.hpp"

namespace tw {

// The rule captures this, so the object must stay at the same address for as long as the lock can
// run it.
ItemCooldowns::ItemCooldowns(FamilyContext& context)
    : m_context(context), m_lock("cooldown", [this](GameSession& game) { LockRule(game); }) {}

Address ItemCooldowns::BattleRecord() {
    GameSession& game = m_context.session;
    return At(game.ReadInt32(At(game.Attachment().battlePointerAddress, 0)), 0);
}

// A battle counts as running when the list at 0x118 of the battle record has at least one element.
bool ItemCooldowns::InBattle() {
    return m_context.session.ReadPointerList(At(BattleRecord(), 0x118)).count >= 1;
}

void ItemCooldowns::ChooseEntry(std::size_t k) {
    if (k < 1 || k > kCooldownEntries) {
        return;
    }
    m_chosen = k;
    GameSession& game = m_context.session;
    if (game.IsAttached()) {
        // The combo entry covers one counter per fighter, so there is no single value to show.
        if (k == kComboEntry) {
            boxes.slot.clear();
        } else if (k == kSpiritEntry) {
            boxes.slot = IntText(game.ReadInt32(SlotAddress(k)));
        } else {
            boxes.slot = FloatText(game.ReadFloat(SlotAddress(k)));
        }
        // The box now shows the game's value: its change event is not the user's edit.
        m_shownText = boxes.slot;
        m_shown = true;
    }
    m_context.feedback.PromptSound(1);
}

void ItemCooldowns::SlotBoxChanged(const std::string& text) {
    const bool display = m_shown && text == m_shownText;
    // The mark is used up by the first change event, whatever its text. Typing the displayed value
    // again later therefore counts as an edit.
    m_shown = false;
    boxes.slot = text;
    GameSession& game = m_context.session;
    if (display || !game.IsAttached() || !InBattle()) {
        return;
    }
    // An edit made before any entry was chosen goes to entry 1.
    if (m_chosen == 0) {
        m_chosen = 1;
    }
    // Fractions are cut off before writing: "12.7" becomes 12.
    const double value = std::trunc(LeadingDouble(text));
    if (m_chosen <= 10) {
        game.WriteFloat(SlotAddress(m_chosen), static_cast<float>(value));
    } else if (m_chosen == kSpiritEntry) {
        game.WriteInt32(SlotAddress(m_chosen), LeadingInt(text));
    }
}

void ItemCooldowns::LockRule(GameSession& game) {
    if (!InBattle()) {
        return;
    }
    for (std::size_t k = 1; k <= kCooldownEntries; ++k) {
        // Entries count from 1 and the ticks from 0, so entry 1 uses ticked[0].
        if (!boxes.ticked[k - 1]) {
            continue;
        }
        if (k == kComboEntry) {
            const std::int32_t v = LeadingInt(m_comboTarget ? m_comboTarget() : std::string("20"));
            const PointerList ours = game.ReadPointerList(At(BattleRecord(), 0xF8));
            const std::int32_t n = std::clamp(ours.count, 0, kMaxOurFighters);
            for (std::int32_t i = 1; i <= n; ++i) {
                const std::int32_t fighter = game.ReadInt32(PointerListElementAddress(ours, i));
                const Address counter = At(game.Chain(At(fighter, 0x2C), {0x28}), 0x68);
                // Counters are only raised: with a target of 20, a fighter at 5 goes to 20 and one
                // at 30 keeps 30.
                if (game.ReadInt32(counter) < v) {
                    game.WriteInt32(counter, v);
                }
            }
        } else if (k == kSpiritEntry) {
            const std::int32_t v = LeadingInt(boxes.spirit);
            const Address slot = SlotAddress(k);
            if (game.ReadInt32(slot) < v) {
                game.WriteInt32(slot, v);
            }
        } else {
            const float v = static_cast<float>(LeadingDouble(boxes.cooldown));
            const Address slot = SlotAddress(k);
            // Cooldowns work the other way and are only lowered: with a limit of 2, a slot at 4.5
            // becomes 2 and one at 1 is left to run down.
            if (game.ReadFloat(slot) > v) {
                game.WriteFloat(slot, v);
            }
        }
    }
}

}  // namespace tw
