/*
 * Sets up the eight locks, keeps the captions in step with the typed texts and clears the
 * game-dependent state on detaching. Each lock's rule captures this object, so the object must
 * stay at its address while its locks are in use. The setters store the new text before rebuilding
 * the captions, which are derived from it.
 */
#include "memory_editor/core/battle/battle_values.hpp"

#include <cmath>

#include "common/text/number.hpp"

namespace tw {

BattleValues::BattleValues(FamilyContext& context) : m_context(context) {
    // Room for all eight is reserved first, so adding a lock moves none of the earlier ones. Locks
    // and BattleLock hand out pointers and references into this vector, which must not grow
    // afterwards.
    m_locks.reserve(kBattleLockCount);
    const auto add = [this](int which, Lock::Rule rule) {
        m_locks.emplace_back("battle-" + std::to_string(which), std::move(rule));
    };
    // Boxes 1-3 hold the caps of the enemies' current 精, 神 and 气.
    add(1, [this](GameSession& game) { EnemyCapLock(game, 1, 0); });
    add(2, [this](GameSession& game) { EnemyCapLock(game, 5, 1); });
    add(3, [this](GameSession& game) { EnemyCapLock(game, 6, 2); });
    // Our side's current 精, 神 and 气 restored from attributes 11, 13 and 15.
    add(4, [this](GameSession& game) { OurRestoreLock(game, 1, 11); });
    add(5, [this](GameSession& game) { OurRestoreLock(game, 5, 13); });
    add(6, [this](GameSession& game) { OurRestoreLock(game, 6, 15); });
    add(7, [this](GameSession& game) { EnemyLevelLock(game); });
    add(8, [this](GameSession& game) { TopGradeLock(game); });
    UpdateCaptions();
}

std::vector<Lock*> BattleValues::Locks() {
    std::vector<Lock*> locks;
    for (Lock& lock : m_locks) {
        locks.push_back(&lock);
    }
    return locks;
}

void BattleValues::Detached() {
    // The view, the candidates and the box texts survive detaching.
    m_grid.clear();
    m_fighters.clear();
    m_selectedFighter = -1;
    m_rememberedCell = {};
    m_selectedGridRow = 0;
}

bool BattleValues::ToggleBattleLock(int which) {
    return ToggleLock(BattleLock(which), m_context.feedback);
}

void BattleValues::UpdateCaptions() {
    // The usual captions are copied in first, so changing the first target from 0 to 5 brings its
    // normal caption back.
    m_captions.locks = BattleLockCaptions();
    // The first lock wins the battle outright when it drives the enemies' 精 to 0.
    if (std::fabs(LeadingDouble(boxes.lockTargets[0])) <= 1e-7) {
        m_captions.locks[0] = DirectVictoryCaption();
    }
    m_captions.views = BattleViewNames();
    for (std::size_t i = 0; i < m_captions.bulkItems.size(); ++i) {
        m_captions.bulkItems[i] = BulkItemNames()[i] + boxes.bulkValue;
    }
    m_captions.nameHeader = NameHeader();
    m_captions.valueHeader = ValueHeader();
    // Filled only while empty, because the challenge and loot views set their own caption here and
    // later updates must not overwrite it.
    if (m_captions.addButton.empty()) {
        m_captions.addButton = AddAllCaption();
    }
}

void BattleValues::SetFirstLockTarget(const std::string& text) {
    boxes.lockTargets[0] = text;
    UpdateCaptions();
}

void BattleValues::SetBulkValue(const std::string& text) {
    boxes.bulkValue = text;
    UpdateCaptions();
}

}  // namespace tw
