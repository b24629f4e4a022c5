"""The maker's mark: three by three square tiles, the last one coming apart.

The geometry lives on a 32-unit grid, the size of the program icon, so the
icon is drawn from it pixel for pixel and every other use scales it. The
tiles shade from white at the top left to blue at the bottom right; each
has a darker lower and right edge, and the bottom-right tile is broken
into a light checker of small squares, the way a picture dissolves.
"""

GRID = 32
TILE = 8
TILE_ORIGINS = (2, 12, 22)
EDGE = 1
CHECKER = 2

# Face colours by tile diagonal (column + row), then one more for the last edge.
SHADES = (
    (255, 255, 255),
    (196, 236, 255),
    (112, 204, 250),
    (40, 150, 230),
    (28, 92, 200),
    (18, 52, 140),
)


def tile_rects():
    """(left, top, width, height, colour) of every tile, back to front."""
    rects = []
    for row, top in enumerate(TILE_ORIGINS):
        for column, left in enumerate(TILE_ORIGINS):
            diagonal = row + column
            face, edge = SHADES[diagonal], SHADES[diagonal + 1]
            if diagonal == 2 * (len(TILE_ORIGINS) - 1):
                rects += checker_rects(left, top, SHADES[2])
                continue
            rects.append((left, top, TILE, TILE, edge))
            rects.append((left, top, TILE - EDGE, TILE - EDGE, face))
    return rects


def checker_rects(left, top, colour):
    squares = TILE // CHECKER
    return [
        (left + CHECKER * i, top + CHECKER * j, CHECKER, CHECKER, colour)
        for j in range(squares)
        for i in range(squares)
        if (i + j) % 2 == 0
    ]


def colours():
    return sorted({rect[4] for rect in tile_rects()})
