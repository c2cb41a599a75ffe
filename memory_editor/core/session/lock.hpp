#pragma once
// The one lock mechanism of the memory editor: a rule plus a period. A lock is on while its
// period is above 0 (its timer runs); each tick of the timer runs the rule, which reads the
// game right before it compares and writes only when the comparison holds. The window ticks
// locks with its timers, the command-line tool with a loop; both call LockTick.

#include <functional>
#include <string>
#include <string_view>

#include "memory_editor/core/session/editor_feedback.hpp"
#include "memory_editor/core/session/game_session.hpp"

namespace tw {

// A lock's period while it is on, unless the user set another.
inline constexpr int kDefaultLockPeriodMs = 1000;

class Lock {
  public:
    using Rule = std::function<void(GameSession&)>;

    Lock(std::string name, Rule rule) : m_name(std::move(name)), m_rule(std::move(rule)) {}

    // The lock's name in the command-line tool ("sprint", "battle-1", ...).
    const std::string& Name() const { return m_name; }
    // The timer's period: 0 while off.
    int PeriodMs() const { return m_periodMs; }
    bool IsOn() const { return m_periodMs > 0; }
    // Sets the period directly (a settings file that starts a timer; the lock period
    // setting while the lock is on).
    void SetPeriodMs(int periodMs) { m_periodMs = periodMs > 0 ? periodMs : 0; }

    // The rule alone, without the attach guard (LockTick is the way in).
    void RunRule(GameSession& session) const { m_rule(session); }

  private:
    std::string m_name;
    Rule m_rule;
    int m_periodMs = 0;
};

// ToggleLock: an off lock gets the period (1000 ms unless said otherwise) and prompt sound 1,
// an on lock period 0 and prompt sound 2. The lock box shows IsOn() afterwards, whatever its
// own click state was. Returns whether the lock is now on.
bool ToggleLock(Lock& lock, EditorFeedback& feedback, int onPeriodMs = kDefaultLockPeriodMs);

// One tick: the rule, only while a game is attached.
void LockTick(const Lock& lock, GameSession& session);

}  // namespace tw
