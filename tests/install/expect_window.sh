#!/usr/bin/env bash
# Starts PROGRAM on a private Xvfb and succeeds once it shows a window named
# NAME; fails when it writes to standard error, ends, or shows none within
# 30 s (room for a cold machine). The program is ended afterwards.
#   expect_window.sh NAME PROGRAM [ARG...]
set -euo pipefail
name=$1
shift
tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "$(basename "$1"): $2" >&2; exit 1; }

setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 600); do [[ -s $tmp/display ]] && break; sleep 0.05; done
[[ -s $tmp/display ]] || fail "$1" "Xvfb did not start"
export DISPLAY=:$(head -n1 "$tmp/display")

setsid "$@" 2>"$tmp/stderr" &
program=$!
pids+=("$program")
for _ in $(seq 600); do
  [[ -s $tmp/stderr ]] && fail "$1" "failed: $(cat "$tmp/stderr")"
  kill -0 "$program" 2>/dev/null || fail "$1" "ended without a window"
  xwininfo -root -tree | grep -q "\"$name\"" && exit 0
  sleep 0.05
done
fail "$1" "showed no window named $name"
