#!/usr/bin/env bash
# Measures Confirm's timing on a private Xvfb (step-timing starts its own):
# when each dissolve step reaches the screen, and exec to first frame beside
# xmessage, in the C locale and in a UTF-8 one. Results go to standard output;
# RESULTS.md beside this script keeps the recorded ones.
#   tools/step-timing/measure.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-11}
tool=$build/tools/step-timing/step-timing
confirm=$build/confirm/Confirm
for file in "$tool" "$confirm"; do
  [[ -x $file ]] || { echo "measure.sh: $file is not built (cmake --build $build)" >&2; exit 1; }
done

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "== steps of Confirm's dissolve, LANG=C.UTF-8 ($runs runs)"
LANG=C.UTF-8 LC_ALL= "$tool" steps "$confirm" "$root/assets/logo.bmp" "$root/assets/complete.bmp" "$runs"
for locale in C C.UTF-8; do
  echo "== exec to first frame, Confirm and xmessage alternately, LANG=$locale ($runs runs each)"
  LANG=$locale LC_ALL= "$tool" startup "$confirm" "$runs"
done
