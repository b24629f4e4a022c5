#!/usr/bin/env bash
# Draws the pictures, the icon and PixelLst.TXT of the programs into assets/
# (or into the folder given). Needs Debian's python3-pil, fontconfig, fonts-liberation2
# and fonts-dejavu-core; the output is the same byte for byte on every run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 -B "$here/generate.py" "${1:-$here/..}"
