"""Coverage masks of lettering and shapes, the fills they are painted with,
and the fonts they use."""

import subprocess

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# Debian's fonts-liberation2 and fonts-dejavu-core; the first family that
# fontconfig has is used.
SANS_BOLD = ("Liberation Sans", "DejaVu Sans")

SUPERSAMPLING = 4


def bold_font_file(family):
    """The file of the family's bold face as fontconfig finds it, or None
    when fontconfig would only offer another face in its place."""
    found = subprocess.run(
        ["fc-match", "-f", "%{family[0]}\n%{style[0]}\n%{file}", family + ":style=Bold"],
        capture_output=True, text=True, check=True).stdout.split("\n")
    return found[2] if found[:2] == [family, "Bold"] else None


def font(size, families=SANS_BOLD):
    for family in families:
        path = bold_font_file(family)
        if path:
            return ImageFont.truetype(path, size)
    raise FileNotFoundError("none of these fonts is installed: " + ", ".join(families))


def text_mask(size, text, typeface, centre):
    """The coverage of text whose ink is centred on the given point."""
    mask = Image.new("L", size, 0)
    left, top, right, bottom = typeface.getbbox(text)
    x = round(centre[0] - (left + right) / 2)
    y = round(centre[1] - (top + bottom) / 2)
    ImageDraw.Draw(mask).text((x, y), text, font=typeface, fill=255)
    return mask


def shape_mask(size, draw):
    """Coverage of shapes drawn by draw(ImageDraw, fine) on a grid fine times finer, boxed down."""
    width, height = size
    fine = Image.new("L", (width * SUPERSAMPLING, height * SUPERSAMPLING), 0)
    draw(ImageDraw.Draw(fine), SUPERSAMPLING)
    return fine.resize(size, Image.Resampling.BOX)


def rects_mask(size, rects, left, top, scale):
    """Coverage of (x, y, width, height, ...) grid rectangles placed at (left, top), scale pixels a unit."""
    def draw(canvas, fine):
        for x, y, width, height, *_ in rects:
            canvas.rectangle(
                (round((left + x * scale) * fine), round((top + y * scale) * fine),
                 round((left + (x + width) * scale) * fine) - 1,
                 round((top + (y + height) * scale) * fine) - 1),
                fill=255,
            )
    return shape_mask(size, draw)


def shifted(mask, dx, dy):
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (dx, dy))
    return moved


def blurred(mask, radius, strength=1.0):
    soft = mask.filter(ImageFilter.GaussianBlur(radius))
    return soft.point(lambda v: min(255, round(v * strength)))


def add_shadow(drawing, mask, colour, offset=2, strength=0.85):
    """A blurred copy of the shape, moved to the lower right."""
    drawing.add(colour, blurred(shifted(mask, offset, offset), 1.6, strength))


def gradient(size, stops, vertical):
    """A fill shading through (place, colour) stops along y (vertical) or x."""
    width, height = size
    image = Image.new("RGB", size)
    for place in range(height if vertical else width):
        colour = stops[-1][1]
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if place <= p1:
                t = min(max((place - p0) / max(p1 - p0, 1), 0.0), 1.0)
                colour = tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))
                break
        box = (0, place, width, place + 1) if vertical else (place, 0, place + 1, height)
        image.paste(colour, box)
    return image
