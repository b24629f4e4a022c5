"""Indexed Windows bitmaps, written field by field.

The format the programs load: a BITMAPFILEHEADER (14 bytes), a
BITMAPINFOHEADER (biSize 40, biPlanes 1, BI_RGB, positive height so the
rows are stored bottom row first), a full colour table of RGBQUADs
(blue, green, red, 0) and the pixel rows, each padded to a multiple of
4 bytes. 4-bit rows hold the left pixel in the high nibble. Nothing in
the output depends on the time or the machine.
"""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
PIXELS_PER_METRE = 3780  # 96 dots per inch


def row_stride(width, bits_per_pixel):
    return (width * bits_per_pixel + 31) // 32 * 4


def pack_row(indices, bits_per_pixel):
    """One row of palette indices as bytes, padded to 32 bits."""
    if bits_per_pixel == 8:
        packed = bytes(indices)
    elif bits_per_pixel == 4:
        padded = list(indices) + [0] * (len(indices) % 2)
        packed = bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))
    elif bits_per_pixel == 1:
        padded = list(indices) + [0] * (-len(indices) % 8)
        packed = bytes(
            sum(bit << (7 - k) for k, bit in enumerate(padded[i:i + 8]))
            for i in range(0, len(padded), 8)
        )
    else:
        raise ValueError(f"unsupported depth {bits_per_pixel}")
    stride = row_stride(len(indices), bits_per_pixel)
    return packed + bytes(stride - len(packed))


def bottom_up_bits(picture, bits_per_pixel):
    """The pixel rows of an IndexedPicture, bottom row first."""
    rows = [picture.row(y) for y in range(picture.height)]
    return b"".join(pack_row(row, bits_per_pixel) for row in reversed(rows))


def colour_table(palette, entries):
    if len(palette) > entries:
        raise ValueError(f"{len(palette)} colours do not fit a table of {entries}")
    padded = list(palette) + [(0, 0, 0)] * (entries - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in padded)


def info_header(width, height, bits_per_pixel, image_size):
    return struct.pack(
        "<IiiHHIIiiII",
        INFO_HEADER_SIZE, width, height, 1, bits_per_pixel,
        0,  # BI_RGB
        image_size, PIXELS_PER_METRE, PIXELS_PER_METRE,
        0, 0,  # all colours of the table used and important
    )


def bmp_bytes(picture, bits_per_pixel):
    """The whole .bmp file of an IndexedPicture at 4 or 8 bits per pixel."""
    bits = bottom_up_bits(picture, bits_per_pixel)
    table = colour_table(picture.palette, 1 << bits_per_pixel)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return file_header + info_header(picture.width, picture.height, bits_per_pixel, len(bits)) + table + bits
