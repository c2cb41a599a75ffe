/*
 * Shows a plain black X11 window carrying the class, title and process id by which other programs
 * can find it. The constructor does all the setup, and Pump must then be called regularly to drain
 * events. A null m_display means there is no window, and every later call checks it.
 */
#include "simulator/demo/demo_window.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tw {

namespace {
constexpr const char* kTitle = "GuJian2_RPG";
}

DemoWindow::DemoWindow(const std::string& className) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    m_display = display;
    const int screen = DefaultScreen(display);
    m_window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 640, 360, 0,
                                   BlackPixel(display, screen), BlackPixel(display, screen));
    std::string resourceName = "gujian2";
    std::string resourceClass = className;
    XClassHint hint{resourceName.data(), resourceClass.data()};
    // Xlib copies the hint into the window's WM_CLASS property, so the two local strings need to
    // live only until this call returns.
    XSetClassHint(display, m_window, &hint);
    XStoreName(display, m_window, kTitle);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(kTitle),
                    static_cast<int>(std::strlen(kTitle)));
    // Xlib reads format 32 property data as an array of long, even where long has 64 bits, so the
    // pid must be widened first.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(display, m_window);
    XFlush(display);
}

DemoWindow::~DemoWindow() {
    if (m_display != nullptr) {
        // The window goes first, since destroying it needs the open connection.
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
}

void DemoWindow::Pump() {
    if (m_display == nullptr) {
        return;
    }
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports events.
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
    }
}

}  // namespace tw
