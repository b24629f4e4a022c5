#!/usr/bin/env bash
# Reads the import tables of the executables given and fails if one imports
# any of the five GDI calls the core binds by name; each must import
# gdi32.dll for something else, which shows the table was read.
#   imports_test.sh OBJDUMP EXE...
set -euo pipefail
objdump=$1
shift
status=0
for exe in "$@"; do
  # "DLL Name: X" starts each library's list; its functions follow.
  imports=$("$objdump" -p "$exe" | awk '
    /^The |^There / { dll = "" }
    /DLL Name:/ { dll = tolower($3); next }
    dll != "" && NF >= 3 && $1 ~ /^[0-9a-f]+$/ { print dll ":" $3 }')
  if ! grep -q '^gdi32\.dll:' <<<"$imports"; then
    echo "$exe: no import from gdi32.dll found; the table was not read" >&2
    status=1
  fi
  for call in CreateDIBitmap CreatePatternBrush SelectObject BitBlt DeleteObject; do
    if grep -qx "gdi32\.dll:$call" <<<"$imports"; then
      echo "$exe imports $call from gdi32.dll directly" >&2
      status=1
    fi
  done
done
exit $status
