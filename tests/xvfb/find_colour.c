/* Prints "x y" of the first screen pixel (row by row) of exactly the colour RRGGBB, or ends with
   status 1 when there is none: finds a window whose place the test cannot ask for (Wayland). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const unsigned long want = strtoul(argv[1], NULL, 16);
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* img = XGetImage(d, root, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    int found = 0;
    for (int y = 0; img && y < a.height && !found; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((XGetPixel(img, x, y) & 0xFFFFFF) == want) {
                printf("%d %d\n", x, y);
                found = 1;
                break;
            }
    if (img) XDestroyImage(img);
    XCloseDisplay(d);
    return found ? 0 : 1;
}
