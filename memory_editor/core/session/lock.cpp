/*
 * Switches a lock through its period alone, with a sound for each direction, and lets a tick run
 * the rule only while the session is attached.
 */
#include "memory_editor/core/session/lock.hpp"

namespace tw {

bool ToggleLock(Lock& lock, EditorFeedback& feedback, int onPeriodMs) {
    if (lock.IsOn()) {
        lock.SetPeriodMs(0);
        feedback.PromptSound(2);
        return false;
    }
    // A period of 0 or less would leave the lock off, so the default replaces it.
    lock.SetPeriodMs(onPeriodMs > 0 ? onPeriodMs : kDefaultLockPeriodMs);
    feedback.PromptSound(1);
    return true;
}

void LockTick(const Lock& lock, GameSession& session) {
    if (session.IsAttached()) {
        lock.RunRule(session);
    }
}

}  // namespace tw
