#pragma once
// The window's side of the one lock mechanism: every lock box is a check box with its own
// timer. A click toggles the lock (ToggleLock), the box shows whether the lock is on, and
// each tick of the timer runs the lock's rule (LockTick). The period of every lock is one
// setting; hotkeys toggle a lock by its name as a click would.

#include <QCheckBox>
#include <QObject>
#include <QTimer>
#include <string_view>
#include <vector>

#include "memory_editor/core/session/editor_feedback.hpp"
#include "memory_editor/core/session/game_session.hpp"
#include "memory_editor/core/session/lock.hpp"

namespace tw {

class LockTimers : public QObject {
    Q_OBJECT
  public:
    LockTimers(QObject* parent, GameSession& session, EditorFeedback& feedback);

    // Binds a lock box to its lock; the timer is a child of the box, named after the control
    // the lock's timer has in the window (for example "古剑贰冲刺时钟1").
    void bind(QCheckBox* box, Lock& lock, const char* timerName);
    // A click of the lock's box, from the box, a hotkey or a test.
    void toggle(Lock& lock);
    // The lock of that command-line name (hotkeys), or nullptr.
    Lock* find(std::string_view name) const;
    // The box bound to the lock, or nullptr.
    QCheckBox* boxOf(const Lock& lock) const;

    // The period of every lock while it is on (100 to 1000 ms; running timers take it now).
    void setPeriodMs(int periodMs);
    int periodMs() const { return m_periodMs; }

    // Starts or stops the timer and sets the box as the lock now says (a settings file that
    // starts a timer, a family that switched a lock itself).
    void follow(Lock& lock);
    void followAll();

  Q_SIGNALS:
    // A lock was switched by the user (the window stores what the settings file keeps).
    void toggled(Lock& lock);

  private:
    struct Binding {
        Lock* lock;
        QCheckBox* box;
        QTimer* timer;
    };
    const Binding* binding(const Lock& lock) const;

    GameSession& m_session;
    EditorFeedback& m_feedback;
    int m_periodMs = kDefaultLockPeriodMs;
    std::vector<Binding> m_bindings;
};

}  // namespace tw
