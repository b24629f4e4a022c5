"""Writes every asset of the programs into one folder:

    /usr/bin/python3 generate.py OUTPUT_FOLDER

Run through generate.sh, which writes into assets/ itself. The output is
the same byte for byte on every run.
"""

import io
import os
import sys

import banner
import bmp_file
import glow_pictures
import icon
import pixel_list

DESKTOP_ICON_SIZE = 48


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=False, compress_level=9)
    return out.getvalue()


def outputs():
    logo, complete = glow_pictures.logo_and_complete()
    icon_picture = icon.picture()
    return {
        "logo.bmp": bmp_file.bmp_bytes(logo, 8),
        "banner.bmp": bmp_file.bmp_bytes(banner.banner(), 8),
        "complete.bmp": bmp_file.bmp_bytes(complete, 8),
        "icon.bmp": icon.bmp(icon_picture),
        "icon.ico": icon.ico(icon_picture),
        "icon-48.png": png_bytes(icon.png(DESKTOP_ICON_SIZE)),
        "icon.svg": icon.svg(),
        "PixelLst.TXT": pixel_list.pixel_list_bytes(),
    }


def main(arguments):
    if len(arguments) != 2:
        sys.stderr.write("usage: generate.py OUTPUT_FOLDER\n")
        return 2
    folder = arguments[1]
    os.makedirs(folder, exist_ok=True)
    for name, data in outputs().items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
