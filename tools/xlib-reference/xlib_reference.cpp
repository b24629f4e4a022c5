// xlib-reference: a window of the dissolve window's layout (the logo in a
// sunken picture area, a bold "Thanks" button) with nothing but Xlib and
// Xft, the way a small hand-written X client would draw it. It is the
// reference the programs' exec to first frame is measured against; it runs
// until it is killed.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/assets.h"

namespace {

// Everything is prepared once in main, and the window is then repainted whole from an endless
// event loop. No picture is kept between repaints, so Draw rebuilds it from the constant boxes and
// the graphics context, image and font that main hands it. Its sunken and raised borders are
// nested one-pixel rings, made by shrinking one box step by step and drawing its edges.
struct Box {
    int x, y, width, height;
};

// In pixels at 96 dpi, as the programs lay them out.
constexpr Box kWindow{187, 275, 368, 172};
constexpr Box kPicture{16, 8, 337, 121};
constexpr Box kButton{136, 136, 97, 33};
// Used directly as pixel values without allocating colours, which relies on a visual with red in
// bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
constexpr unsigned long kFace = 0xC0C0C0, kShadow = 0x808080, kHighlight = 0xFFFFFF,
                        kDark = 0x000000;

// Little-endian and byte by byte, so p needs no alignment: 36 04 00 00 (hex) gives 1078. The top
// byte is widened first to keep the shift out of int's sign bit.
std::uint32_t Read32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The 8-bit, bottom-up BMP of the logo as a 32-bit image.
XImage* LogoImage(Display* display) {
    const std::uint8_t* bmp = assets::LogoBmp().data();
    const int width = static_cast<int>(Read32(bmp + 18)),
              height = static_cast<int>(Read32(bmp + 22));
    // The info header at offset 14 begins with its own size, and the palette follows it: a size of
    // 40 puts the palette at 54.
    const std::uint8_t* palette = bmp + 14 + Read32(bmp + 14);
    const std::uint8_t* rows = bmp + Read32(bmp + 10);
    // BMP rows are padded to a multiple of 4 bytes, so 333 pixels take 336.
    const int stride = (width + 3) & ~3;
    // The XImage keeps this pointer instead of copying the pixels, so the buffer must outlive it.
    auto* pixels =
        static_cast<std::uint32_t*>(std::malloc(static_cast<std::size_t>(width) * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Turns the rows over: with height 121, y = 0 reads stored row 120. Palette entries
            // are 4 bytes: blue, green, red and one unused.
            const std::uint8_t* c = palette + 4 * rows[(height - 1 - y) * stride + x];
            pixels[y * width + x] = static_cast<std::uint32_t>(c[2] << 16 | c[1] << 8 | c[0]);
        }
    return XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0,
                        reinterpret_cast<char*>(pixels), static_cast<unsigned>(width),
                        static_cast<unsigned>(height), 32, 0);
}

// A rectangle's edges: `top_left` above and to the left, `bottom_right` below and to the right.
void Edges(Display* display, Window window, GC gc, Box b, unsigned long top_left,
           unsigned long bottom_right) {
    XSetForeground(display, gc, top_left);
    // XDrawLine includes both end points, hence the - 1: kButton spans x 136 to 232.
    XDrawLine(display, window, gc, b.x, b.y, b.x + b.width - 1, b.y);
    XDrawLine(display, window, gc, b.x, b.y, b.x, b.y + b.height - 1);
    // Drawn second, so this colour takes the shared top-right and bottom-left corners.
    XSetForeground(display, gc, bottom_right);
    XDrawLine(display, window, gc, b.x, b.y + b.height - 1, b.x + b.width - 1, b.y + b.height - 1);
    XDrawLine(display, window, gc, b.x + b.width - 1, b.y, b.x + b.width - 1, b.y + b.height - 1);
}

Box Inset(Box b, int by) {
    return {b.x + by, b.y + by, b.width - 2 * by, b.height - 2 * by};
}

void Draw(Display* display, Window window, GC gc, XImage* logo, XftDraw* draw, XftFont* font,
          XftColor* ink) {
    Edges(display, window, gc, kPicture, kShadow, kHighlight);
    Edges(display, window, gc, Inset(kPicture, 1), kDark, kFace);
    // Inside both rings: {18, 10, 333, 117}. Copying only this size keeps a larger logo off the
    // border.
    const Box inner = Inset(kPicture, 2);
    XPutImage(display, window, gc, logo, 0, 0, inner.x, inner.y, static_cast<unsigned>(inner.width),
              static_cast<unsigned>(inner.height));
    Edges(display, window, gc, kButton, kDark, kDark);  // the default button's frame
    Edges(display, window, gc, Inset(kButton, 1), kHighlight, kDark);
    Edges(display, window, gc, Inset(kButton, 2), kFace, kShadow);
    const char* caption = "Thanks";
    const auto* text = reinterpret_cast<const FcChar8*>(caption);
    const int length = static_cast<int>(std::strlen(caption));
    XGlyphInfo extents;
    XftTextExtentsUtf8(display, font, text, length, &extents);
    // Xft takes the baseline as y. With ascent 11 and descent 3 it is 136 + (33 + 11 - 3) / 2 =
    // 156.
    XftDrawStringUtf8(draw, ink, font, kButton.x + (kButton.width - extents.xOff) / 2,
                      kButton.y + (kButton.height + font->ascent - font->descent) / 2, text,
                      length);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xlib-reference: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = kFace;
    // Selected at creation, before mapping, so that the first Expose cannot be missed.
    attributes.event_mask = ExposureMask;
    const Window window = XCreateWindow(
        display, RootWindow(display, screen), kWindow.x, kWindow.y, kWindow.width, kWindow.height,
        0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    XStoreName(display, window, "Confirm");
    XSizeHints* size = XAllocSizeHints();
    // Equal minimum and maximum sizes ask the window manager for a fixed size; the hints are set
    // before mapping, when it reads them.
    size->flags = USPosition | PMinSize | PMaxSize;
    size->x = kWindow.x;
    size->y = kWindow.y;
    size->min_width = size->max_width = kWindow.width;
    size->min_height = size->max_height = kWindow.height;
    XSetWMNormalHints(display, window, size);
    XFree(size);
    XMapWindow(display, window);

    GC gc = XCreateGC(display, window, 0, nullptr);
    XImage* logo = LogoImage(display);
    Visual* visual = DefaultVisual(display, screen);
    const Colormap colormap = DefaultColormap(display, screen);
    XftFont* font = XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, "Liberation Sans",
                                XFT_WEIGHT, XftTypeInteger, XFT_WEIGHT_BOLD, XFT_PIXEL_SIZE,
                                XftTypeDouble, 11.0, XFT_ANTIALIAS, XftTypeBool, False, nullptr);
    XftDraw* draw = XftDrawCreate(display, window, visual, colormap);
    XftColor ink;
    XftColorAllocName(display, visual, colormap, "black", &ink);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        // count is the number of Expose events still to follow, so a series causes one full
        // repaint, at its last event.
        if (event.type == Expose && event.xexpose.count == 0) {
            Draw(display, window, gc, logo, draw, font, &ink);
            // XNextEvent does not flush while events are already queued, so the drawing is sent
            // here.
            XFlush(display);
        }
    }
}
