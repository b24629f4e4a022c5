#!/usr/bin/env bash
# Measures Confirm.exe under Wine on a private Xvfb (step-timing starts its
# own): exec to first frame with a warm wineserver, beside a minimal Win32
# program that only shows a MessageBoxW, in one run; and when each dissolve
# step reaches the screen, against the desktop build's schedule (step k at
# 2000 + 25 k ms after the first frame). The runs go to standard output,
# and their figures into docs/performance.md in place of the last ones.
#   tools/step-timing/measure-wine.sh [BUILD_DIR] [WINDOWS_BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
windows=${2:-$root/build-windows}
runs=${3:-11}
tool=$build/tools/step-timing/step-timing
for file in "$tool" "$windows/confirm/Confirm.exe" "$windows/tools/step-timing/win32/message_box.exe"; do
  [[ -e $file ]] || { echo "measure-wine.sh: $file is not built" >&2; exit 1; }
done

# A prefix of the measurement's own, and each Windows program behind a
# wrapper that step-timing can start as PROGRAM, with PixelLst.TXT beside it.
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all DBUS_SESSION_BUS_ADDRESS=disabled:
export WINEDLLOVERRIDES="mscoree=;mshtml="
trap 'wineserver -k || true; rm -rf "$work"' EXIT
cp "$windows/confirm/Confirm.exe" "$windows/confirm/PixelLst.TXT" \
  "$windows/tools/step-timing/win32/message_box.exe" "$work/"
for program in Confirm message_box; do
  printf '#!/bin/sh\nexec env WINEPREFIX=%s WINEARCH=win32 WINEDEBUG=-all DBUS_SESSION_BUS_ADDRESS=disabled: wine %s\n' \
    "$WINEPREFIX" "$work/$program.exe" >"$work/$program"
  chmod +x "$work/$program"
done

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(wine --version)"
# The prefix is made apart, by a wineserver that then ends: the first Wine
# process of a wineserver must have a display. The next one stays up for the
# whole measurement; one discarded run starts Wine's services on it.
env -u DISPLAY wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p
"$tool" startup "$work/Confirm" 1 "$work/message_box" >/dev/null
echo "== exec to first frame under Wine, warm wineserver, Confirm.exe and MessageBoxW alternately ($runs runs each)"
LANG=C.UTF-8 LC_ALL= "$tool" startup "$work/Confirm" "$runs" "$work/message_box" | tee "$work/startup"
echo "== steps of Confirm.exe's dissolve under Wine, LANG=C.UTF-8 ($runs runs)"
LANG=C.UTF-8 LC_ALL= "$tool" steps "$work/Confirm" "$root/assets/logo.bmp" "$root/assets/complete.bmp" "$runs" |
  tee "$work/steps"

figures=$(dirname "$0")/figures.awk
{
  echo "| measure | median | spread | target |"
  echo "|---|---|---|---|"
  awk -f "$figures" "$work/steps"
  awk -v LOCALE=C.UTF-8 -f "$figures" "$work/startup"
} | "$root/tools/record-figures.sh" step-timing-wine "tools/step-timing/measure-wine.sh ${*:-}"
