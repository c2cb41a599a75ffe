/*
 * Registers system-wide hotkeys with Windows and reports them as a Qt signal. add translates the
 * Qt key and modifiers, registers them for the calling thread and records the grab;
 * nativeEventFilter later matches WM_HOTKEY messages against those records and emits pressed.
 * Registration, release and matching all use id + 1 as the Windows id, so the three must change
 * together. Since the hotkeys belong to a thread, add and clear must run on the same one.
 */
#include <windows.h>

#include <QCoreApplication>

#include "memory_editor/ui/global_hotkeys.hpp"

namespace tw {

namespace {

// Returns 0 for a key without a mapping, which add treats as a refusal.
UINT VirtualKeyOf(Qt::Key key) {
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return static_cast<UINT>(key);  // the same codes as their characters
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Both sides number the function keys in sequence, so F5 is VK_F1 + 4.
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Pause:
            return VK_PAUSE;
        default:
            return 0;
    }
}

UINT FlagsOf(Qt::KeyboardModifiers modifiers) {
    // Without MOD_NOREPEAT, holding the keys down would send repeated messages and switch a lock
    // back and forth.
    UINT flags = MOD_NOREPEAT;
    if (modifiers & Qt::ShiftModifier)
        flags |= MOD_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MOD_CONTROL;
    if (modifiers & Qt::AltModifier)
        flags |= MOD_ALT;
    if (modifiers & Qt::MetaModifier)
        flags |= MOD_WIN;
    return flags;
}

}  // namespace

GlobalHotkeys::GlobalHotkeys(QObject* parent) : QObject(parent) {}

GlobalHotkeys::~GlobalHotkeys() {
    clear();
    if (m_filtering) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool GlobalHotkeys::add(int id, const QKeySequence& keys) {
    if (keys.isEmpty()) {
        return false;
    }
    // Only the first combination of a sequence is used; the check above makes sure there is one.
    const QKeyCombination combination = keys[0];
    const UINT key = VirtualKeyOf(combination.key());
    const UINT flags = FlagsOf(combination.keyboardModifiers());
    // Thread hotkeys: WM_HOTKEY arrives in this thread's queue, which Qt's loop reads.
    if (key == 0 || !RegisterHotKey(nullptr, id + 1, flags, key)) {
        return false;
    }
    // One filter serves all grabs. It goes in after the first successful registration and stays
    // through clear(), so the flag prevents a second installation.
    if (!m_filtering) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
    // Recorded only after success, so clear() releases just what was registered here.
    m_grabs.push_back({id, key, flags});
    return true;
}

void GlobalHotkeys::clear() {
    for (const Grab& grab : m_grabs) {
        UnregisterHotKey(nullptr, grab.id + 1);
    }
    m_grabs.clear();
}

bool GlobalHotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG") {
        return false;
    }
    // The pointer is read as a MSG only once the event type has confirmed it.
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_HOTKEY) {
        return false;
    }
    for (const Grab& grab : m_grabs) {
        // A grab added with id 4 arrives as wParam 5 and is reported as 4. Returning true ends the
        // handling of the message.
        if (static_cast<WPARAM>(grab.id + 1) == msg->wParam) {
            Q_EMIT pressed(grab.id);
            return true;
        }
    }
    // A hotkey message that matches no current grab is left to others.
    return false;
}

}  // namespace tw
