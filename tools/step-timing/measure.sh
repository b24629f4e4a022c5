#!/usr/bin/env bash
# Measures Confirm's timing on a private Xvfb (step-timing starts its own):
# when each dissolve step reaches the screen; exec to first frame of both
# programs beside a bare Xlib + Xft window of the same layout and xmessage,
# in the C locale with and without the named face and in a UTF-8 one; and a
# first start with stale font caches. The runs go to standard output, and
# their figures into docs/performance.md in place of the last ones.
#   tools/step-timing/measure.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-11}
tool=$build/tools/step-timing/step-timing
confirm=$build/confirm/Confirm
backup=$build/backup/Backup
reference=$build/tools/xlib-reference/xlib-reference
for file in "$tool" "$confirm" "$backup" "$reference"; do
  [[ -x $file ]] || { echo "measure.sh: $file is not built (cmake --build $build)" >&2; exit 1; }
done

# Each measurement's runs are kept for the table at the end.
runs_dir=$(mktemp -d)
trap 'rm -rf "$runs_dir"' EXIT
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== steps of Confirm's dissolve, LANG=C.UTF-8 ($runs runs)"
LANG=C.UTF-8 LC_ALL= "$tool" steps "$confirm" "$root/assets/logo.bmp" "$root/assets/complete.bmp" "$runs" |
  tee "$runs_dir/steps"
for locale in C C.UTF-8; do
  echo "== exec to first frame, Confirm, Backup, xlib-reference and xmessage in turn, LANG=$locale ($runs runs each)"
  LANG=$locale LC_ALL= "$tool" beside "$runs" "$reference" "$confirm" "$backup" | tee "$runs_dir/beside-$locale"
done

# Without the designed face, whose raster strikes Debian installs under
# /usr/share/wine: the programs find a stand-in through fontconfig. The
# whole run, xmessage's starts too, in a mount namespace where that folder
# is empty.
named_face=/usr/share/wine
if [[ -d $named_face ]]; then
  echo "== exec to first frame without the named face, LANG=C ($runs runs each)"
  LANG=C LC_ALL= unshare -rm sh -c 'mount -t tmpfs none "$1" && shift && exec "$@"' \
    sh "$named_face" "$tool" beside "$runs" "$reference" "$confirm" "$backup" |
    tee "$runs_dir/beside-no-face"
fi

# A first start on a machine whose font caches are stale, as a font package
# installed after fontconfig leaves them: each run in a mount namespace of its
# own, with the X server's bitmap font folder newer than its cache and a
# private copy of the system's font caches for whatever the run rescans.
bitmap_fonts=/usr/share/fonts/X11/misc
if [[ -d $bitmap_fonts ]]; then
  echo "== first start with stale font caches, Confirm and xmessage ($runs runs, one a namespace)"
  stale=$runs_dir/stale
  mkdir "$stale"
  for ((r = 1; r <= runs; r++)); do
    rm -rf "${stale:?}"/*
    cp -a /var/cache/fontconfig "$stale/cache"
    cp -a "$bitmap_fonts" "$stale/misc"
    touch -d '+1 minute' "$stale/misc"
    LANG=C.UTF-8 LC_ALL= unshare -rm sh -c \
      'mount --bind "$1/misc" "$2" && mount --bind "$1/cache" /var/cache/fontconfig && exec "$3" beside 1 "$4" "$5"' \
      sh "$stale" "$bitmap_fonts" "$tool" "$reference" "$confirm" | sed -n "s/^run 1: /stale run $r: /p" |
      tee -a "$runs_dir/stale-caches"
  done
fi

figures=$(dirname "$0")/figures.awk
{
  echo "| measure | median | spread | target |"
  echo "|---|---|---|---|"
  awk -f "$figures" "$runs_dir/steps"
  awk -v LOCALE=C -v TARGET=ratio -v RATIO=0.6 -f "$figures" "$runs_dir/beside-C"
  if [[ -f $runs_dir/beside-no-face ]]; then
    awk -v LOCALE="C, named face hidden" -v TARGET=frame -f "$figures" "$runs_dir/beside-no-face"
  fi
  awk -v LOCALE=C.UTF-8 -f "$figures" "$runs_dir/beside-C.UTF-8"
  if [[ -f $runs_dir/stale-caches ]]; then
    sed 's/^stale run/run/' "$runs_dir/stale-caches" |
      awk -v LOCALE="C.UTF-8, stale font caches" -f "$figures"
  fi
} | "$root/tools/record-figures.sh" step-timing "tools/step-timing/measure.sh ${*:-}"
