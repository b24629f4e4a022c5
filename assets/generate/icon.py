"""The program icon: the mark on a navy square, 32 by 32 in 16 colours,
and the same drawing as a Windows icon, a 48-pixel PNG and an SVG."""

import struct

from PIL import Image, ImageDraw

import bmp_file
import mark
from indexed import IndexedPicture

BORDER = (6, 12, 44)
FIELD = (16, 34, 96)
BACKDROP = ((0, 0, mark.GRID, mark.GRID, BORDER), (1, 1, mark.GRID - 2, mark.GRID - 2, FIELD))
SIZE = mark.GRID
COLOURS = 16


def rects():
    return list(BACKDROP) + mark.tile_rects()


def palette():
    """The drawing's colours, then greys up to 16 entries."""
    used = [BORDER, FIELD] + mark.colours()
    greys = [(v, v, v) for v in (0, 64, 128, 160, 192, 224, 240)]
    table = used + [g for g in greys if g not in used]
    return table[:COLOURS]


def picture():
    table = palette()
    indices = [0] * (SIZE * SIZE)
    for left, top, width, height, colour in rects():
        for y in range(top, top + height):
            for x in range(left, left + width):
                indices[y * SIZE + x] = table.index(colour)
    return IndexedPicture(SIZE, SIZE, table, indices)


def bmp(icon):
    return bmp_file.bmp_bytes(icon, 4)


def ico(icon):
    """A one-image .ico: directory, entry, then the DIB with its AND mask (all opaque)."""
    xor_bits = bmp_file.bottom_up_bits(icon, 4)
    and_bits = bytes(bmp_file.row_stride(icon.width, 1) * icon.height)
    table = bmp_file.colour_table(icon.palette, COLOURS)
    header = bmp_file.info_header(icon.width, 2 * icon.height, 4, len(xor_bits) + len(and_bits))
    image = header + table + xor_bits + and_bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", icon.width, icon.height, COLOURS, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def png(size):
    """The drawing scaled to size pixels, each edge blended where it falls between pixels."""
    fine = 16
    scale = size * fine / mark.GRID
    canvas = Image.new("RGB", (size * fine, size * fine))
    draw = ImageDraw.Draw(canvas)
    for left, top, width, height, colour in rects():
        draw.rectangle(
            (round(left * scale), round(top * scale),
             round((left + width) * scale) - 1, round((top + height) * scale) - 1),
            fill=colour,
        )
    return canvas.resize((size, size), Image.Resampling.BOX)


def svg():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 {mark.GRID} {mark.GRID}" shape-rendering="crispEdges">',
        "  <title>Quadrel Backup</title>",
    ]
    for left, top, width, height, (r, g, b) in rects():
        lines.append(f'  <rect x="{left}" y="{top}" width="{width}" height="{height}" fill="#{r:02x}{g:02x}{b:02x}"/>')
    lines.append("</svg>")
    return ("\n".join(lines) + "\n").encode("ascii")
