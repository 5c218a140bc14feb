// Test helper for the end-to-end tests: asks every top-level window with the
// given title to close, the way a window manager's close button does
// (WM_DELETE_WINDOW). Xvfb runs no window manager, so nothing else would.
// Exit status: 0 when at least one window was asked, 1 otherwise.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Windows come and go while the tree is walked (a web view makes and drops
// its own): a window gone by the time it is asked is skipped, where Xlib's
// own handler would end the program.
int ignore_vanished_window(Display*, XErrorEvent*) { return 0; }

int ask_to_close(Display* display, Window window, const char* title, Atom protocols, Atom delete_window) {
    int asked = 0;
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        if (std::strcmp(name, title) == 0) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(delete_window);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, window, False, NoEventMask, &event);
            ++asked;
        }
        XFree(name);
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) asked += ask_to_close(display, children[i], title, protocols, delete_window);
        if (children != nullptr) XFree(children);
    }
    return asked;
}

}  // namespace

int main(int argc, char** argv) {
    const char* title = argc > 1 ? argv[1] : "Morvenna";
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fputs("close_window: no display\n", stderr);
        return 2;
    }
    XSetErrorHandler(ignore_vanished_window);
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    const int asked = ask_to_close(display.get(), DefaultRootWindow(display.get()), title, protocols, delete_window);
    XFlush(display.get());
    return asked > 0 ? 0 : 1;
}
