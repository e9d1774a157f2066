/* Prints "x y" of the first screen pixel (row by row) of exactly the colour RRGGBB that starts a
   run of at least RUN such pixels in its row (default 1), or ends with status 1 when there is
   none: finds a window whose place the test cannot ask for (Wayland). A run keeps it from taking
   a stray pixel of that colour elsewhere, in a pointer say.
   "--at X Y" prints the colour of one screen pixel as rrggbb: a look as cheap as a test that
   looks thousands of times needs (ImageMagick's import takes tens of milliseconds). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc == 4 && strcmp(argv[1], "--at") == 0) {
        Display* d = XOpenDisplay(NULL);
        if (!d) return 2;
        XImage* img = XGetImage(d, DefaultRootWindow(d), atoi(argv[2]), atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
        if (img) {
            printf("%06lx\n", XGetPixel(img, 0, 0) & 0xFFFFFF);
            XDestroyImage(img);
        }
        XCloseDisplay(d);
        return img ? 0 : 1;
    }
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
