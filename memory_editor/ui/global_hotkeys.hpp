#pragma once
// Keys that reach this window even while another program (the game) has the focus: X11's
// XGrabKey on the root window, which also sees keys pressed in a Wine or Proton game window,
// or Windows' RegisterHotKey. Without either (another windowing system, the offscreen
// platform) nothing is grabbed.

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>
#include <vector>

namespace tw {

// What the window grabs its lock hotkeys with (tests give one that refuses or accepts).
class HotkeyGrabber {
  public:
    virtual ~HotkeyGrabber() = default;
    // Grabs the first key combination of the sequence under the id; false when the system
    // refuses it (another program holds it, or nothing can be grabbed here).
    virtual bool add(int id, const QKeySequence& keys) = 0;
    // Lets go of every key.
    virtual void clear() = 0;
};

class GlobalHotkeys : public QObject, public QAbstractNativeEventFilter, public HotkeyGrabber {
    Q_OBJECT
  public:
    explicit GlobalHotkeys(QObject* parent);
    ~GlobalHotkeys() override;

    bool add(int id, const QKeySequence& keys) override;
    void clear() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  Q_SIGNALS:
    void pressed(int id);

  private:
    struct Grab {
        int id;
        unsigned key;        // X11 keycode, or Windows virtual key
        unsigned modifiers;  // X11 modifier mask, or Windows MOD_* flags
    };
    std::vector<Grab> m_grabs;
    bool m_filtering = false;
};

}  // namespace tw
