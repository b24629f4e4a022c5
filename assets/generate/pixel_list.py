"""PixelLst.TXT: the order in which the pixels of every 8 by 8 tile dissolve.

Position i of the list names the pixel whose ordered-dither threshold is
i - 1, so every prefix of the list is spread evenly over the tile. The
programs number pixel p at row (p - 1) div 8 counted from the bottom and
column 7 - (p - 1) mod 8, so the pixel at row y from the top and column x
is number 64 - (8y + x).
"""

from indexed import BAYER_8


def pixel_number(x, y):
    return 64 - (8 * y + x)


def pixel_order():
    by_threshold = {BAYER_8[y][x]: pixel_number(x, y) for y in range(8) for x in range(8)}
    return [by_threshold[t] for t in range(64)]


def pixel_list_bytes():
    return "".join(f"{p}\r\n" for p in pixel_order()).encode("ascii")
