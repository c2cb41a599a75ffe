/*
 * Keeps three things in step for each bound lock: the lock itself, its check box and its timer.
 * The lock holds the truth; clicks, hotkeys and period changes alter the lock first, and follow()
 * then copies its state to the box and the timer. A lock must be bound before the other methods
 * can reach it, and it must outlive its binding, which holds only a pointer.
 */
#include "memory_editor/ui/lock_timers.hpp"

#include <QSignalBlocker>
#include <algorithm>

#include "memory_editor/core/session/memory_editor_settings_file.hpp"

namespace tw {

LockTimers::LockTimers(QObject* parent, GameSession& session, EditorFeedback& feedback)
    : QObject(parent), m_session(session), m_feedback(feedback) {}

void LockTimers::bind(QCheckBox* box, Lock& lock, const char* timerName) {
    auto* timer = new QTimer(box);
    timer->setObjectName(QString::fromUtf8(timerName));
    m_bindings.push_back({&lock, box, timer});
    // clicked comes from the user and not from setChecked(), so follow() can set the box without
    // toggling the lock again.
    connect(box, &QCheckBox::clicked, this, [this, &lock] { toggle(lock); });
    connect(timer, &QTimer::timeout, this, [this, &lock] { LockTick(lock, m_session); });
    follow(lock);
}

void LockTimers::toggle(Lock& lock) {
    ToggleLock(lock, m_feedback, m_periodMs);
    follow(lock);
    Q_EMIT toggled(lock);
}

Lock* LockTimers::find(std::string_view name) const {
    for (const Binding& bound : m_bindings) {
        if (bound.lock->Name() == name) {
            return bound.lock;
        }
    }
    return nullptr;
}

void LockTimers::setPeriodMs(int periodMs) {
    m_periodMs = std::clamp(periodMs, kShortestLockPeriodMs, kLongestLockPeriodMs);
    for (const Binding& bound : m_bindings) {
        // Locks that are off are left alone; they get the new period from toggle() when they are
        // switched on.
        if (bound.lock->IsOn()) {
            bound.lock->SetPeriodMs(m_periodMs);
            follow(*bound.lock);
        }
    }
}

QCheckBox* LockTimers::boxOf(const Lock& lock) const {
    const Binding* bound = binding(lock);
    return bound ? bound->box : nullptr;
}

// The pointer goes into the vector, so a later bind() may invalidate it.
const LockTimers::Binding* LockTimers::binding(const Lock& lock) const {
    for (const Binding& bound : m_bindings) {
        if (bound.lock == &lock) {
            return &bound;
        }
    }
    return nullptr;
}

void LockTimers::follow(Lock& lock) {
    const Binding* bound = binding(lock);
    if (bound == nullptr) {
        return;
    }
    {
        // Listeners of the box's change signals must not take this correction for a user's change.
        const QSignalBlocker quiet(bound->box);
        bound->box->setChecked(lock.IsOn());
    }
    if (!lock.IsOn()) {
        // Restarted only when stopped or when the period changed, since start() begins the
        // countdown anew and would delay the next tick.
        bound->timer->stop();
    } else if (!bound->timer->isActive() || bound->timer->interval() != lock.PeriodMs()) {
        bound->timer->start(lock.PeriodMs());
    }
}

void LockTimers::followAll() {
    for (const Binding& bound : m_bindings) {
        follow(*bound.lock);
    }
}

}  // namespace tw
