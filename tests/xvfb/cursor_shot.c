/* Prints the pointer shape the X server shows now: size, hot spot, how many pixels are not
   fully transparent, and the colour at the hot spot (aarrggbb). For the real-window tests. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void)
{
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    XFixesCursorImage* c = XFixesGetCursorImage(d);
    if (!c) return 1;
    int opaque = 0;
    for (int i = 0; i < c->width * c->height; ++i) opaque += (c->pixels[i] >> 24) != 0;
    const unsigned long hot = c->pixels[c->yhot * c->width + c->xhot];
    printf("%d %d %d %d %d %08lx\n", c->width, c->height, c->xhot, c->yhot, opaque, hot & 0xFFFFFFFFul);
    XFree(c);
    XCloseDisplay(d);
    return 0;
}
