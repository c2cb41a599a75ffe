// Lock hotkeys on a real X server: a key pressed while another client has the focus reaches
// the window, a key another client holds is refused, and released keys are silent.

#include <QSignalSpy>
#include <QtTest>

#include "memory_editor/ui/global_hotkeys.hpp"

// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on

using tw::GlobalHotkeys;

namespace {

// Another client of the server (the game, to the X server), pressing keys through XTest.
class OtherClient {
  public:
    OtherClient() : m_display(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }
    bool connected() const { return m_display != nullptr; }

    void press(std::initializer_list<KeySym> keys) {
        for (const KeySym key : keys) {
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        }
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *key), False, CurrentTime);
        }
        XSync(m_display, False);
    }
    void grab(KeySym key, unsigned mask) {
        XGrabKey(m_display, XKeysymToKeycode(m_display, key), mask, DefaultRootWindow(m_display),
                 True, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
    }

  private:
    Display* m_display;
};

}  // namespace

class GlobalHotkeysX11Test : public QObject {
    Q_OBJECT
  private slots:
    void aGrabbedKeyReachesUsWhateverHasTheFocus() {
        OtherClient game;
        QVERIFY(game.connected());
        GlobalHotkeys keys(nullptr);
        QSignalSpy pressed(&keys, &GlobalHotkeys::pressed);
        QVERIFY(keys.add(3, QKeySequence("Ctrl+Shift+F9")));
        QVERIFY(keys.add(5, QKeySequence("Ctrl+Alt+1")));
        game.press({XK_Control_L, XK_Shift_L, XK_F9});
        QTRY_COMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toInt(), 3);
        game.press({XK_Control_L, XK_Alt_L, XK_1});
        QTRY_COMPARE(pressed.count(), 2);
        QCOMPARE(pressed.at(1).at(0).toInt(), 5);
        // F9 alone or with other modifiers is not the hotkey.
        game.press({XK_F9});
        game.press({XK_Alt_L, XK_Control_L, XK_Shift_L, XK_F9});
        QTest::qWait(200);
        QCOMPARE(pressed.count(), 2);

        keys.clear();
        game.press({XK_Control_L, XK_Shift_L, XK_F9});
        QTest::qWait(200);
        QCOMPARE(pressed.count(), 2);
    }

    void aKeyAnotherClientHoldsIsRefused() {
        OtherClient other;
        QVERIFY(other.connected());
        other.grab(XK_F10, ControlMask);
        GlobalHotkeys keys(nullptr);
        QVERIFY(!keys.add(1, QKeySequence("Ctrl+F10")));
        QVERIFY(keys.add(2, QKeySequence("Ctrl+F11")));
        QVERIFY(!keys.add(3, QKeySequence()));
    }
};

QTEST_MAIN(GlobalHotkeysX11Test)
#include "global_hotkeys_x11_test.moc"
