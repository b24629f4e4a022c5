"""Turning full-colour drawings into palette pictures.

A picture is a smooth background described by one number per pixel, the
position along a colour ramp, plus foreground shapes on top. The ramp's
colours take the first palette entries and the background is ordered-
dithered between neighbouring ramp entries, so a glow shows no bands; a
background pixel depends only on its place, never on the shapes, which
is what lets two pictures share their background exactly. The pixels a
shape touches take the nearest of the remaining entries, found by median
cut over the shapes' colours, with a light ordered dither against bands.
"""

from PIL import Image, ImageChops

BAYER_2 = ((0, 2), (3, 1))


def bayer_matrix(size):
    """The ordered-dither threshold matrix of a power-of-two size."""
    matrix = [list(row) for row in BAYER_2]
    while len(matrix) < size:
        n = len(matrix)
        grown = [[0] * (2 * n) for _ in range(2 * n)]
        for y in range(n):
            for x in range(n):
                base = 4 * matrix[y][x]
                for (dy, dx), offset in zip(((0, 0), (0, 1), (1, 0), (1, 1)), (0, 2, 3, 1)):
                    grown[y + dy * n][x + dx * n] = base + offset
        matrix = grown
    return matrix


BAYER_8 = bayer_matrix(8)


class IndexedPicture:
    def __init__(self, width, height, palette, indices):
        self.width = width
        self.height = height
        self.palette = palette
        self.indices = indices

    def row(self, y):
        return self.indices[y * self.width:(y + 1) * self.width]


def mix(a, b, t):
    return tuple(round(ca + (cb - ca) * t) for ca, cb in zip(a, b))


def ramp(stops, count):
    """count colours along a piecewise-linear curve through (position, colour) stops."""
    colours = []
    for i in range(count):
        s = i / (count - 1)
        for (s0, c0), (s1, c1) in zip(stops, stops[1:]):
            if s <= s1:
                colours.append(mix(c0, c1, (s - s0) / (s1 - s0)))
                break
    return colours


class Background:
    """A ramp of colours and, for each pixel, a place along it from 0 to 1."""

    def __init__(self, width, height, colours, place):
        self.width = width
        self.height = height
        self.colours = colours
        self.places = [place(x, y) for y in range(height) for x in range(width)]

    def ramp_position(self, i):
        """Pixel i's place as a ramp index and the fraction of the way to the next one."""
        position = min(max(self.places[i], 0.0), 1.0) * (len(self.colours) - 1)
        low = int(position)
        return low, position - low

    def smooth_image(self):
        """The background in full colour, for the shapes to be blended over."""
        last = len(self.colours) - 1
        pixels = []
        for i in range(len(self.places)):
            low, fraction = self.ramp_position(i)
            pixels.append(mix(self.colours[low], self.colours[min(low + 1, last)], fraction))
        image = Image.new("RGB", (self.width, self.height))
        image.putdata(pixels)
        return image

    def dithered_index(self, x, y):
        low, fraction = self.ramp_position(y * self.width + x)
        threshold = (BAYER_8[y % 8][x % 8] + 0.5) / 64
        return low + 1 if fraction > threshold else low


# Coverage (of 255) below which a shape's fringe, such as the far edge of a
# soft shadow, counts as background: it changes the colour by too little to
# see, and keeping the background's own index there keeps the pictures
# that share a background equal where they look equal.
FAINTEST_SHAPE = 12


class Drawing:
    """A background with shapes blended over it: each shape a fill and a coverage mask."""

    def __init__(self, background):
        self.background = background
        self.image = background.smooth_image()
        self.coverage = Image.new("L", self.image.size, 0)

    def add(self, fill, mask):
        if not isinstance(fill, Image.Image):
            fill = Image.new("RGB", self.image.size, fill)
        self.image = Image.composite(fill, self.image, mask)
        visible = mask.point(lambda v: v if v >= FAINTEST_SHAPE else 0)
        self.coverage = ImageChops.lighter(self.coverage, visible)

    def foreground_colours(self):
        return [c for c, a in zip(self.image.getdata(), self.coverage.getdata()) if a]


def median_cut(colours, count):
    """At most count representative colours, in a fixed order."""
    if not colours or count <= 0:
        return []
    strip = Image.new("RGB", (len(colours), 1))
    strip.putdata(colours)
    quantized = strip.quantize(colors=count, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    flat = quantized.getpalette()[:3 * count]
    used = sorted(set(quantized.getdata()))
    found = {tuple(flat[3 * i:3 * i + 3]) for i in used}
    return sorted(found, key=lambda c: (luma(c), c))


def luma(colour):
    r, g, b = colour
    return 299 * r + 587 * g + 114 * b


def shared_palette(background, drawings, size=256):
    """The ramp, then median-cut entries for the shapes of all the drawings."""
    samples = [c for drawing in drawings for c in drawing.foreground_colours()]
    palette = list(background.colours)
    palette += median_cut(samples, size - len(palette))
    return palette


class NearestColour:
    def __init__(self, palette):
        self.palette = palette
        self.found = {}

    def __call__(self, colour):
        index = self.found.get(colour)
        if index is None:
            r, g, b = colour
            index = min(
                range(len(self.palette)),
                key=lambda i: 3 * (self.palette[i][0] - r) ** 2
                + 4 * (self.palette[i][1] - g) ** 2
                + 2 * (self.palette[i][2] - b) ** 2,
            )
            self.found[colour] = index
        return index


SHAPE_DITHER = 8


def dithered(colour, x, y):
    """The colour nudged by the ordered-dither threshold, so shaded fills show no bands."""
    offset = round(((BAYER_8[y % 8][x % 8] + 0.5) / 64 - 0.5) * SHAPE_DITHER)
    return tuple(min(255, max(0, c + offset)) for c in colour)


def index_drawing(drawing, palette):
    """The palette picture: dithered ramp where no shape is, nearest colour elsewhere."""
    background = drawing.background
    nearest = NearestColour(palette)
    colours = list(drawing.image.getdata())
    coverage = list(drawing.coverage.getdata())
    indices = []
    for y in range(background.height):
        for x in range(background.width):
            i = y * background.width + x
            if coverage[i]:
                indices.append(nearest(dithered(colours[i], x, y)))
            else:
                indices.append(background.dithered_index(x, y))
    return IndexedPicture(background.width, background.height, palette, indices)
