// The raster operations the dissolve core draws with, under their GDI names.
//
// The core is written against these five calls and the types they take. The
// desktop build implements them in software (gdi_software.cpp); a native
// Windows build binds them by name from gdi32. Declared here from what the
// core needs, not from any platform header.
//
// Rules of the formats, stated once:
// - A device-independent bitmap (DIB) is a BITMAPINFOHEADER, then biClrUsed
//   (or 2^biBitCount when 0, for 1, 4 and 8 bits) RGBQUADs, then the bits.
//   Rows are padded to 32 bits. A positive biHeight stores the bottom row
//   first; a negative one stores the top row first. Within a byte the most
//   significant bits are the leftmost pixel.
// - Device bitmaps have the format of the device context they are made for:
//   32-bit XRGB (0x00RRGGBB) for every context of the desktop build.
// - A pattern brush tiles from the destination context's origin (0, 0):
//   destination pixel (x, y) takes pattern pixel (x mod w, y mod h), wherever
//   the blit starts.
// - A ternary raster operation carries its truth table in bits 16..23: for
//   pattern, source and destination bits P, S, D the result is bit
//   (P << 2 | S << 1 | D) of that byte, evaluated for every colour bit.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;

#ifndef FALSE
inline constexpr BOOL FALSE = 0;
#endif
#ifndef TRUE
inline constexpr BOOL TRUE = 1;
#endif

// Handles are opaque; a null handle is 0. HGDIOBJ stands for any of them.
using HGDIOBJ = void*;
using HDC = struct HDC__*;
using HBITMAP = struct HBITMAP__*;
using HBRUSH = struct HBRUSH__*;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// The header followed directly by its colour table; bmiColors is as long as
// the header says, the 1 only marks where it starts.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD CBM_INIT = 4;
inline constexpr UINT DIB_RGB_COLORS = 0;

inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SPDSxax = 0x00AC0744;  // ((D ^ S) & P) ^ S

// A device bitmap of the size in `header`, made for `dc`, from the DIB `bits`
// described by `info` (when `init` has CBM_INIT; otherwise left black). The
// colour table is read at biSize bytes from the start of `info`, and `info`
// must describe an image of the size in `header`. Only DIB_RGB_COLORS and
// BI_RGB are supported. Null when `dc` is not a context or a header is
// invalid: biSize below 40, biPlanes not 1, another compression or bit
// count, a width or height below 1 or beyond the bounds of dib_format.h.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// A brush that tiles `bitmap`, holding its own copy of the pixels: the bitmap
// may be deleted at once. Null for a null or unknown bitmap.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Selects a brush or bitmap into `dc` and returns the one it replaces, or null
// when `dc` or `object` is not valid. A new context holds stock objects, so
// the first call returns one and restoring it works: a white 1 x 1 brush,
// and in a memory context a black 1 x 1 bitmap. Bitmaps go only into memory
// contexts, and into one at a time (null otherwise).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Combines the rectangle (x, y, width, height) of `dst` with the same-sized
// rectangle at (sx, sy) of `src` and the brush selected into `dst`, through
// the ternary raster operation `rop` (only its truth table is read). Clipped
// to the destination and, when the rop reads it, to the source; the two may
// share memory. Results keep the top byte 0. `src` may be null when `rop`
// does not use the source; false when it does, or for an invalid `dst`. A
// rectangle clipped to nothing draws nothing and is no failure.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);

// Frees a brush or bitmap. False, and nothing freed, for a null or unknown
// handle (including one already deleted), a stock object, or an object still
// selected into a device context.
BOOL DeleteObject(HGDIOBJ object);
