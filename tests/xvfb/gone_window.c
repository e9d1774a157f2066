/* Posts a message to a window that has just been destroyed, over a connection of its own; the
 * server's BadWindow answer is handled during the XSync. 0 when the program is still running. */
#include <X11/Xlib.h>

int postToGoneWindow(void)
{
    Display* d = XOpenDisplay(0);
    if (!d) return 1;
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, w);
    XEvent e = {0};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.format = 32;
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
