#include "platform/linux/x11_windows.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/linux/window_text.hpp"

namespace tw {

namespace {

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib answers a broken connection (the X server went away) by ending the program, first in
// the process-wide handler and then in the connection's exit handler. Returning from both
// instead leaves the connection marked broken, so every later request on it simply fails.
int IgnoreBrokenConnection(Display*) {
    return 0;
}
void SurviveBrokenConnection(Display*, void*) {}

// While a lookup runs, X errors are ignored: a window may close between two requests
// (BadWindow), and each request's own result already says that it failed. The handlers are
// process-wide, so the previous ones are put back afterwards and lookups take turns.
class IgnoredXErrors {
  public:
    IgnoredXErrors()
        : m_turn(Turns()),
          m_previousError(XSetErrorHandler(IgnoreXError)),
          m_previousIoError(XSetIOErrorHandler(IgnoreBrokenConnection)) {}
    ~IgnoredXErrors() {
        XSetIOErrorHandler(m_previousIoError);
        XSetErrorHandler(m_previousError);
    }
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

  private:
    static std::mutex& Turns() {
        static std::mutex turns;
        return turns;
    }
    std::lock_guard<std::mutex> m_turn;
    XErrorHandler m_previousError;
    XIOErrorHandler m_previousIoError;
};

// One connection per lookup, so a restarted X server or a changed DISPLAY needs no care.
class DisplayConnection {
  public:
    DisplayConnection() {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            return;
        }
        m_display = XOpenDisplay(name);
        if (m_display != nullptr) {
            XSetIOErrorExitHandler(m_display, SurviveBrokenConnection, nullptr);
        }
    }
    ~DisplayConnection() {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    Display* get() const { return m_display; }

  private:
    Display* m_display = nullptr;
};

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

// Atoms that no client ever created are None, and their properties are simply absent.
struct Atoms {
    Atom clientList = None;
    Atom netWmName = None;
    Atom netWmPid = None;
    Atom utf8String = None;
    Atom compoundText = None;
    Atom wmState = None;
};

Atoms InternAtoms(Display* display) {
    std::array<char*, 6> names = {
        const_cast<char*>("_NET_CLIENT_LIST"), const_cast<char*>("_NET_WM_NAME"),
        const_cast<char*>("_NET_WM_PID"),      const_cast<char*>("UTF8_STRING"),
        const_cast<char*>("COMPOUND_TEXT"),    const_cast<char*>("WM_STATE"),
    };
    std::array<Atom, 6> atoms{};
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), True, atoms.data());
    return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5]};
}

struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, XFreeDeleter> data;

    // Format-32 items arrive as longs, whatever the size of long.
    const long* Longs() const { return reinterpret_cast<const long*>(data.get()); }
    std::string Bytes() const {
        return std::string(reinterpret_cast<const char*>(data.get()), count);
    }
};

// Enough for any window list, and for any title: 4096 UTF-8 bytes hold at least 1024
// characters, far more than kWindowTextLimit GBK bytes.
constexpr long kListLongs = 1L << 16;
constexpr long kTextLongs = 1024;

std::optional<Property> ReadProperty(Display* display, Window window, Atom name, long maxLongs) {
    if (name == None) {
        return std::nullopt;
    }
    Property property;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, name, 0, maxLongs, False, AnyPropertyType,
                           &property.type, &property.format, &property.count, &remaining, &data);
    property.data.reset(data);
    if (status != Success || property.type == None || property.data == nullptr) {
        return std::nullopt;
    }
    return property;
}

std::optional<std::vector<Window>> ReadWindowList(Display* display, Window window, Atom name) {
    const std::optional<Property> property = ReadProperty(display, window, name, kListLongs);
    if (!property || property->type != XA_WINDOW || property->format != 32) {
        return std::nullopt;
    }
    std::vector<Window> windows;
    for (unsigned long i = 0; i < property->count; ++i) {
        windows.push_back(static_cast<Window>(property->Longs()[i]));
    }
    return windows;
}

std::optional<long> ReadFirstLong(Display* display, Window window, Atom name, Atom type) {
    const std::optional<Property> property = ReadProperty(display, window, name, 1);
    if (!property || property->type != type || property->format != 32 || property->count < 1) {
        return std::nullopt;
    }
    return property->Longs()[0];
}

std::uint32_t ReadProcessId(Display* display, const Atoms& atoms, Window window) {
    const std::optional<long> processId =
        ReadFirstLong(display, window, atoms.netWmPid, XA_CARDINAL);
    return processId ? static_cast<std::uint32_t>(*processId & 0xFFFFFFFF) : 0;
}

// WM_STATE is set by the window manager on the client windows it manages.
std::optional<long> ReadWmState(Display* display, const Atoms& atoms, Window window) {
    return ReadFirstLong(display, window, atoms.wmState, atoms.wmState);
}

std::string CompoundTextToUtf8(Display* display, const Property& property) {
    XTextProperty text{property.data.get(), property.type, property.format, property.count};
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &text, &list, &count) < Success || list == nullptr) {
        return LegacyTextToUtf8(property.Bytes());
    }
    std::string utf8 = count > 0 && list[0] != nullptr ? list[0] : "";
    XFreeStringList(list);
    return utf8;
}

std::string TextToUtf8(Display* display, const Atoms& atoms, const Property& property) {
    if (property.type == atoms.utf8String) {
        return property.Bytes();
    }
    if (property.type == atoms.compoundText) {
        return CompoundTextToUtf8(display, property);
    }
    return LegacyTextToUtf8(property.Bytes());
}

std::string ReadTitle(Display* display, const Atoms& atoms, Window window) {
    const std::optional<Property> netName =
        ReadProperty(display, window, atoms.netWmName, kTextLongs);
    if (netName && netName->type == atoms.utf8String && netName->format == 8) {
        return WindowTextFromUtf8(netName->Bytes());
    }
    const std::optional<Property> name = ReadProperty(display, window, XA_WM_NAME, kTextLongs);
    if (name && name->format == 8) {
        return WindowTextFromUtf8(TextToUtf8(display, atoms, *name));
    }
    return {};
}

std::string ReadClassName(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) {
        return {};
    }
    const std::string className = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return WindowTextFromUtf8(LegacyTextToUtf8(className));
}

std::vector<Window> Children(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return {};
    }
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    return std::vector<Window>(children, children + count);
}

// A window manager without _NET_CLIENT_LIST may still wrap each program window in a frame;
// the program's own window is the nearest one carrying WM_STATE. Without any, the frame
// stands for itself.
Window ClientWindowOf(Display* display, const Atoms& atoms, Window frame) {
    if (atoms.wmState == None) {
        return frame;
    }
    std::vector<Window> level{frame};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (const Window window : level) {
            if (ReadWmState(display, atoms, window)) {
                return window;
            }
            for (const Window child : Children(display, window)) {
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return frame;
}

// Like a window with the visible style on Windows, a managed window counts while it is
// mapped (also when on another desktop) and while it is minimised.
bool IsShownClient(Display* display, const Atoms& atoms, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return false;
    }
    return attributes.map_state != IsUnmapped || ReadWmState(display, atoms, window) == IconicState;
}

bool IsViewableWindow(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

std::vector<Window> TopLevelWindows(Display* display, const Atoms& atoms, Window root) {
    std::vector<Window> windows;
    if (const std::optional<std::vector<Window>> clients =
            ReadWindowList(display, root, atoms.clientList)) {
        for (const Window client : *clients) {
            if (IsShownClient(display, atoms, client)) {
                windows.push_back(client);
            }
        }
        return windows;
    }
    for (const Window child : Children(display, root)) {
        if (IsViewableWindow(display, child)) {
            windows.push_back(ClientWindowOf(display, atoms, child));
        }
    }
    return windows;
}

WindowInfo DescribeWindow(Display* display, const Atoms& atoms, Window window) {
    WindowInfo info;
    info.handle = static_cast<WindowHandle>(window);
    info.processId = ReadProcessId(display, atoms, window);
    info.className = ReadClassName(display, window);
    info.title = ReadTitle(display, atoms, window);
    return info;
}

}  // namespace

std::vector<WindowInfo> ListX11VisibleWindows() {
    const IgnoredXErrors ignoredErrors;
    const DisplayConnection connection;
    Display* display = connection.get();
    if (display == nullptr) {
        return {};
    }
    const Atoms atoms = InternAtoms(display);
    std::vector<WindowInfo> windows;
    for (int screen = 0; screen < ScreenCount(display); ++screen) {
        for (const Window window : TopLevelWindows(display, atoms, RootWindow(display, screen))) {
            windows.push_back(DescribeWindow(display, atoms, window));
        }
    }
    return windows;
}

std::uint32_t X11WindowProcessId(WindowHandle window) {
    const IgnoredXErrors ignoredErrors;
    const DisplayConnection connection;
    Display* display = connection.get();
    if (display == nullptr) {
        return 0;
    }
    return ReadProcessId(display, InternAtoms(display), window);
}

}  // namespace tw
