"""The logo and the completion picture.

Both are drawn over one glow and indexed with one palette, so that outside
their lettering they agree pixel for pixel and the dissolve from one to
the other changes only the lettering. Only the top-left 333 by 117 pixels
are ever shown; everything that matters is placed inside that.
"""

import math

import mark
import shapes
from indexed import Background, Drawing, index_drawing, ramp, shared_palette

SIZE = (336, 121)
SHOWN = (333, 117)
CENTRE = (SHOWN[0] / 2, SHOWN[1] / 2)

GLOW_RAMP = ramp(
    ((0.0, (2, 4, 22)), (0.35, (8, 24, 84)), (0.7, (22, 70, 170)), (1.0, (70, 150, 240))),
    136,
)
NAVY = (6, 12, 44)
LETTER_TOP = (255, 255, 255)
LETTER_BOTTOM = (176, 222, 255)


def glow_place(x, y):
    """1 at the centre of the shown area, falling smoothly to 0 at its corners."""
    dx = (x + 0.5 - CENTRE[0]) / 200
    dy = (y + 0.5 - CENTRE[1]) / 100
    d = math.sqrt(dx * dx + dy * dy)
    return max(0.0, 1.0 - d) ** 1.5


def add_lettering(drawing, mask, top, bottom):
    """Light letters shading downwards from row top to row bottom, over a soft dark shadow."""
    shapes.add_shadow(drawing, mask, NAVY)
    fill = shapes.gradient(SIZE, ((top, LETTER_TOP), (bottom, LETTER_BOTTOM)), vertical=True)
    drawing.add(fill, mask)


def add_mark(drawing, left, top, scale):
    tiles = mark.tile_rects()
    shapes.add_shadow(drawing, shapes.rects_mask(SIZE, tiles, left, top, scale), NAVY)
    for colour in mark.colours():
        drawing.add(colour, shapes.rects_mask(SIZE, [r for r in tiles if r[4] == colour], left, top, scale))


def logo_drawing(background):
    drawing = Drawing(background)
    scale = 2
    add_mark(drawing, 14, CENTRE[1] - mark.GRID * scale / 2, scale)
    mask = shapes.text_mask(SIZE, "Quadrel", shapes.font(62), (204, CENTRE[1] + 1))
    add_lettering(drawing, mask, 30, 88)
    return drawing


def complete_drawing(background):
    drawing = Drawing(background)
    mask = shapes.text_mask(SIZE, "Backup Complete", shapes.font(36), CENTRE)
    add_lettering(drawing, mask, 44, 74)
    return drawing


def logo_and_complete():
    """The logo and the completion picture, indexed with one palette."""
    background = Background(*SIZE, GLOW_RAMP, glow_place)
    drawings = (logo_drawing(background), complete_drawing(background))
    palette = shared_palette(background, drawings)
    return tuple(index_drawing(d, palette) for d in drawings)
