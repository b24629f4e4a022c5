"""The product's title banner: "Quadrel Backup" over a row of files riding
an arrow that shades from red to green. Only the top-left 333 by 117
pixels are ever shown; the banner is smaller than that on both sides."""

import shapes
from indexed import Background, Drawing, index_drawing, ramp, shared_palette

SIZE = (332, 119)
SKY_RAMP = ramp(((0.0, (253, 254, 255)), (1.0, (188, 206, 236))), 96)
TITLE_TOP = (28, 60, 150)
TITLE_BOTTOM = (10, 22, 72)
SHADOW = (70, 90, 130)

ARROW_AXIS = 86
SHAFT = (12, 276, 10)  # left, right, half height
HEAD = (322, 23)  # tip, half height
ARROW_COLOURS = ((12, (206, 28, 28)), (120, (236, 120, 24)), (190, (232, 196, 30)), (322, (28, 166, 58)))

PAGE_SIZE = (24, 30)
PAGE_FOLD = 8
PAGE_CENTRES = (48, 100, 152, 204, 256)
PAGE_EDGE = (64, 74, 96)
PAGE_FACE = (255, 255, 255)
PAGE_FOLD_FACE = (214, 222, 236)
PAGE_TEXT = (140, 150, 172)
PAGE_TEXT_LINES = (0.55, 0.9, 0.75, 0.9)  # share of the page width each line of text takes


def sky_place(x, y):
    """White at the top left, a pale blue towards the bottom."""
    return min(1.0, (y / (SIZE[1] - 1)) * 0.85 + (x / (SIZE[0] - 1)) * 0.15)


def arrow_points(fine):
    left, right, half = SHAFT
    tip, head_half = HEAD
    a = ARROW_AXIS
    points = ((left, a - half), (right, a - half), (right, a - head_half), (tip, a),
              (right, a + head_half), (right, a + half), (left, a + half))
    return [(x * fine, y * fine) for x, y in points]


def add_arrow(drawing):
    outline = shapes.shape_mask(SIZE, lambda canvas, fine: canvas.polygon(arrow_points(fine), fill=255))
    shapes.add_shadow(drawing, outline, SHADOW, strength=0.6)
    drawing.add(shapes.gradient(SIZE, ARROW_COLOURS, vertical=False), outline)
    left, right, half = SHAFT
    shine = shapes.rects_mask(SIZE, [(left, ARROW_AXIS - half + 2, right - left, half - 3)], 0, 0, 1)
    drawing.add((255, 255, 255), shine.point(lambda v: v * 3 // 10))


def page_outline(left, top, inset):
    width, height = PAGE_SIZE
    d, f = inset, PAGE_FOLD
    return [(left + d, top + d), (left + width - f - d / 2, top + d), (left + width - d, top + f + d / 2),
            (left + width - d, top + height - d), (left + d, top + height - d)]


def add_page(drawing, centre):
    width, height = PAGE_SIZE
    left, top = centre - width / 2, ARROW_AXIS - height / 2

    def polygon(points):
        return shapes.shape_mask(SIZE, lambda canvas, fine: canvas.polygon([(x * fine, y * fine) for x, y in points], fill=255))

    edge = polygon(page_outline(left, top, 0))
    shapes.add_shadow(drawing, edge, SHADOW, offset=1, strength=0.7)
    drawing.add(PAGE_EDGE, edge)
    drawing.add(PAGE_FACE, polygon(page_outline(left, top, 1)))
    fold_x, fold_y = left + width - PAGE_FOLD, top + PAGE_FOLD
    drawing.add(PAGE_EDGE, polygon([(fold_x - 0.5, top), (fold_x - 0.5, fold_y + 0.5), (left + width, fold_y + 0.5)]))
    drawing.add(PAGE_FOLD_FACE, polygon([(fold_x + 0.5, top + 1.5), (fold_x + 0.5, fold_y - 0.5), (left + width - 1.5, fold_y - 0.5)]))
    lines = [(left + 4, top + 12 + 4 * i, (width - 8) * share, 2) for i, share in enumerate(PAGE_TEXT_LINES)]
    drawing.add(PAGE_TEXT, shapes.rects_mask(SIZE, lines, 0, 0, 1))


def banner():
    background = Background(*SIZE, SKY_RAMP, sky_place)
    drawing = Drawing(background)
    title = shapes.text_mask(SIZE, "Quadrel Backup", shapes.font(38), (SIZE[0] / 2, 32))
    shapes.add_shadow(drawing, title, SHADOW, strength=0.5)
    drawing.add(shapes.gradient(SIZE, ((16, TITLE_TOP), (46, TITLE_BOTTOM)), vertical=True), title)
    add_arrow(drawing)
    for centre in PAGE_CENTRES:
        add_page(drawing, centre)
    return index_drawing(drawing, shared_palette(background, [drawing]))
