/* Prints "x y" of the first screen pixel (row by row) of exactly the colour RRGGBB that starts a
   run of at least RUN such pixels in its row (default 1), or ends with status 1 when there is
   none: finds a window whose place the test cannot ask for (Wayland). A run keeps it from taking
   a stray pixel of that colour elsewhere, in a pointer say. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) return 2;
    const unsigned long want = strtoul(argv[1], NULL, 16);
    const int run = argc == 3 ? atoi(argv[2]) : 1;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    const Window root = DefaultRootWindow(d);
    XWindowAttributes a;
    XGetWindowAttributes(d, root, &a);
    XImage* img = XGetImage(d, root, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    int found = 0;
    for (int y = 0; img && y < a.height && !found; ++y) {
        int length = 0;
        for (int x = 0; x < a.width; ++x) {
            length = (XGetPixel(img, x, y) & 0xFFFFFF) == want ? length + 1 : 0;
            if (length >= run) {
                printf("%d %d\n", x - run + 1, y);
                found = 1;
                break;
            }
        }
    }
    if (img) XDestroyImage(img);
    XCloseDisplay(d);
    return found ? 0 : 1;
}
