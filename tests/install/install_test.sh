#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks the installed files, and
# starts the installed Confirm through its link on the PATH on a private Xvfb:
# it must find the PixelLst.TXT beside it and show its window.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/Backup bin/Confirm libexec/quadrel-backup/PixelLst.TXT \
            share/applications/quadrel-backup.desktop share/applications/quadrel-confirm.desktop \
            share/icons/hicolor/48x48/apps/quadrel-backup.png share/icons/hicolor/scalable/apps/quadrel-backup.svg; do
  [[ -e $prefix/$file ]] || fail "$file was not installed"
done
cmp -s "$prefix/libexec/quadrel-backup/PixelLst.TXT" "$(dirname "$0")/../../assets/PixelLst.TXT" ||
  fail "the installed PixelLst.TXT is not the shipped one"

setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.05; done
[[ -s $tmp/display ]] || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$tmp/display")

PATH=$prefix/bin:$PATH setsid Confirm 2>"$tmp/stderr" &
pids+=($!)
for _ in $(seq 100); do
  [[ -s $tmp/stderr ]] && fail "the installed Confirm failed: $(cat "$tmp/stderr")"
  xwininfo -root -tree | grep -q '"Confirm"' && exit 0
  sleep 0.05
done
fail "the installed Confirm showed no window"
