#!/usr/bin/env bash
# Measures what a program costs while it waits for an answer, on a private
# Xvfb: peak RSS, and in the 10 s after the dissolve the wake-ups per second
# (voluntary context switches) and the CPU time; then the run-time package
# closure of its shared libraries. Results go to standard output; RESULTS.md
# beside this script keeps the recorded ones.
#   tools/run-figures/measure.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
display=:$((200 + RANDOM % 500))
Xvfb "$display" -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

field() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$2/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
for program in "$build/confirm/Confirm" "$build/backup/Backup"; do
  DISPLAY=$display "$program" 2>/dev/null &
  pid=$!
  sleep 3.5  # 2 s before the dissolve, 625 ms for it, and room
  switches_before=$(field voluntary_ctxt_switches "$pid")
  ticks_before=$(cpu_ticks "$pid")
  sleep 10
  switches_after=$(field voluntary_ctxt_switches "$pid")
  ticks_after=$(cpu_ticks "$pid")
  hwm=$(field VmHWM "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  hz=$(getconf CLK_TCK)
  awk -v p="$(basename "$program")" -v hwm="$hwm" -v s=$((switches_after - switches_before)) \
      -v t=$((ticks_after - ticks_before)) -v hz="$hz" 'BEGIN {
    printf "%s: peak RSS %.1f MiB; after the dissolve %.1f wake-ups/s, CPU %.3f %% of a core\n",
           p, hwm / 1024, s / 10, t / hz / 10 * 100 }'
done

libraries=$(ldd "$build/confirm/Confirm" | awk '/=>/ { print $3 }')
packages=$(for lib in $libraries; do dpkg -S "$(readlink -f "$lib")" 2>/dev/null || dpkg -S "$lib"; done |
  cut -d: -f1 | sort -u)
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $packages 2>/dev/null | grep -v '^ ' | grep -v '^<' | sort -u | wc -l)
echo "run-time package closure of Confirm: $closure packages (direct: $(echo "$packages" | tr '\n' ' '))"
