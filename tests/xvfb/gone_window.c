/* Posts a message to a window that has just been destroyed, over a connection of its own, as
 * SDL's wake-up from another thread can. The server's BadWindow answer is read only when the
 * connection is ended with endConnection: while the program's display is open, or after it has
 * been closed, as at the end of the program. NULL without a display. */
#include <X11/Xlib.h>

void* postToGoneWindow(void)
{
    Display* d = XOpenDisplay(0);
    if (!d) return 0;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, w);
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.format = 32;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    return d;
}

void endConnection(void* d)
{
    XSync((Display*)d, False);
    XCloseDisplay((Display*)d);
}

/* Asks the focus, over a connection of its own, twice for a window that is not viewable (never
 * mapped: the server refuses with BadMatch) and twice for one that has gone (BadWindow), and
 * waits for the answers. 1 when the program lives on past them, 0 without a display. */
int focusRefusedWindows(void)
{
    Display* d = XOpenDisplay(0);
    if (!d) return 0;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XDestroyWindow(d, w);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return 1;
}
