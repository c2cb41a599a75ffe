// Qt's headers come before X11's, whose macros (Status, Bool, …) would break them.
#include "memory_editor/ui/global_hotkeys.hpp"

#include <QGuiApplication>

// clang-format off
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
// clang-format on

namespace tw {

namespace {

// NumLock and CapsLock change the modifier state of a press; the grab covers all four.
constexpr unsigned kIgnoredMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
// The modifiers that tell one hotkey from another. A press of Ctrl+F5 with NumLock on arrives as
// ControlMask | Mod2Mask; masking it with these leaves ControlMask, which equals the mask stored
// by add().
constexpr unsigned kUsedMasks = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

// Null without an application object or when Qt does not run on X11, as under Wayland; add() then
// refuses and clear() only forgets its list.
Display* X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

KeySym KeySymOf(Qt::Key key) {
    // Qt's codes for digits and letters are their ASCII codes, and X names these keysyms by the
    // character itself, in lower case: Key_A is looked up as "a".
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        return XStringToKeysym(QString(QChar(key)).toLower().toLatin1().constData());
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // Both ranges run without gaps, so the offset carries over: Key_F5 - Key_F1 is 4, and
        // XK_F1 + 4 is XK_F5.
        return XK_F1 + static_cast<KeySym>(key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Space:
            return XK_space;
        case Qt::Key_Insert:
            return XK_Insert;
        case Qt::Key_Delete:
            return XK_Delete;
        case Qt::Key_Home:
            return XK_Home;
        case Qt::Key_End:
            return XK_End;
        case Qt::Key_PageUp:
            return XK_Prior;
        case Qt::Key_PageDown:
            return XK_Next;
        case Qt::Key_Left:
            return XK_Left;
        case Qt::Key_Right:
            return XK_Right;
        case Qt::Key_Up:
            return XK_Up;
        case Qt::Key_Down:
            return XK_Down;
        case Qt::Key_Pause:
            return XK_Pause;
        default:
            return NoSymbol;
    }
}

unsigned MaskOf(Qt::KeyboardModifiers modifiers) {
    unsigned mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= ControlMask;
    if (modifiers & Qt::AltModifier)
        mask |= Mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= Mod4Mask;
    return mask;
}

// A grab another client holds fails with BadAccess, reported asynchronously: caught while the
// grab is flushed.
bool g_grabRefused = false;
// Installed only while add() grabs, since Xlib's default handler would end the program on a
// refused grab. Errors other than BadAccess are swallowed and do not count as a refusal.
int NoteRefusal(Display*, XErrorEvent* error) {
    g_grabRefused = g_grabRefused || error->error_code == BadAccess;
    return 0;
}

}  // namespace

GlobalHotkeys::GlobalHotkeys(QObject* parent) : QObject(parent) {}

GlobalHotkeys::~GlobalHotkeys() {
    clear();
    if (m_filtering && qGuiApp) {
        qGuiApp->removeNativeEventFilter(this);
    }
}

bool GlobalHotkeys::add(int id, const QKeySequence& keys) {
    Display* display = X11Display();
    if (display == nullptr || keys.isEmpty()) {
        return false;
    }
    // Only the first combination of a longer sequence is grabbed.
    const QKeyCombination combination = keys[0];
    const KeySym symbol = KeySymOf(combination.key());
    // Zero means the key has no keysym above or the current keyboard mapping has no key for it.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) {
        return false;
    }
    const unsigned mask = MaskOf(combination.keyboardModifiers());
    const Window root = DefaultRootWindow(display);
    // Errors of earlier requests are brought in first, so that they reach the handler they belong
    // to and not NoteRefusal.
    XSync(display, False);
    g_grabRefused = false;
    const auto previous = XSetErrorHandler(NoteRefusal);
    for (const unsigned ignored : kIgnoredMasks) {
        XGrabKey(display, code, mask | ignored, root, True, GrabModeAsync, GrabModeAsync);
    }
    // Waits until the server has handled all four grabs; otherwise a refusal could arrive after
    // the previous handler is back.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (g_grabRefused) {
        // Some of the four may have succeeded, so all are released: a hotkey is held in every lock
        // state or not at all.
        for (const unsigned ignored : kIgnoredMasks) {
            XUngrabKey(display, code, mask | ignored, root);
        }
        XFlush(display);
        return false;
    }
    // The filter goes in with the first successful grab and stays through clear(); only the
    // destructor removes it.
    if (!m_filtering) {
        qGuiApp->installNativeEventFilter(this);
        m_filtering = true;
    }
    m_grabs.push_back({id, code, mask});
    return true;
}

void GlobalHotkeys::clear() {
    Display* display = X11Display();
    if (display != nullptr) {
        const Window root = DefaultRootWindow(display);
        for (const Grab& grab : m_grabs) {
            for (const unsigned ignored : kIgnoredMasks) {
                XUngrabKey(display, grab.key, grab.modifiers | ignored, root);
            }
        }
        XFlush(display);
    }
    m_grabs.clear();
}

bool GlobalHotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent with XSendEvent and is no part of the type.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    for (const Grab& grab : m_grabs) {
        // When two entries share key and modifiers, the one added first gets the press.
        if (press->detail == grab.key && (press->state & kUsedMasks) == grab.modifiers) {
            Q_EMIT pressed(grab.id);
            return true;
        }
    }
    return false;
}

}  // namespace tw
