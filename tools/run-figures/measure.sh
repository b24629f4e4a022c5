#!/usr/bin/env bash
# Measures what a program costs while it waits for an answer, on a private
# Xvfb: peak RSS, and in the 10 s after the dissolve the wake-ups per second
# (voluntary context switches) and the CPU time; then the run-time package
# closure of its shared libraries. The results go to standard output, and
# into docs/performance.md in place of the last ones.
#   tools/run-figures/measure.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
display=:$((200 + RANDOM % 500))
Xvfb "$display" -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
rows=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$rows"' EXIT
sleep 1

field() { awk -v name="$1:" '$1 == name { print $2 }' "/proc/$2/status"; }
# Time on a processor in nanoseconds, of all the process's threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# The bare Xlib + Xft window beside them: what an X client of this layout needs.
for program in "$build/confirm/Confirm" "$build/backup/Backup" "$build/tools/xlib-reference/xlib-reference"; do
  DISPLAY=$display "$program" 2>/dev/null &
  pid=$!
  sleep 3.5  # 2 s before the dissolve, 625 ms for it, and room
  switches_before=$(field voluntary_ctxt_switches "$pid")
  ns_before=$(cpu_ns "$pid")
  sleep 10
  switches_after=$(field voluntary_ctxt_switches "$pid")
  ns_after=$(cpu_ns "$pid")
  hwm=$(field VmHWM "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v p="$(basename "$program")" -v hwm="$hwm" -v s=$((switches_after - switches_before)) \
      -v t=$((ns_after - ns_before)) -v rows="$rows" 'BEGIN {
    printf "%s: peak RSS %.2f MiB; after the dissolve %.1f wake-ups/s, CPU %.4f %% of a core (%.2f ms in 10 s)\n",
           p, hwm / 1024, s / 10, t / 1e9 / 10 * 100, t / 1e6
    mine = p != "xlib-reference"
    printf "| peak RSS (VmHWM), %s | %.2f MiB | one run | %s |\n", p, hwm / 1024, (mine ? "under 8 MiB" : "") >> rows
    printf "| wake-ups per second in the 10 s after the dissolve, %s | %.1f | one run | %s |\n", p, s / 10, (mine ? "at most 45" : "") >> rows
    printf "| CPU in those 10 s, %s | %.4f %% of a core | one run | %s |\n", p, t / 1e9 / 10 * 100, (mine ? "under 0.1 %" : "") >> rows
  }'
done

# 40 wake-ups a second with nothing else done: what the 25 ms timer would
# cost here if it did not rest after the last step.
awk -v ns="$("$build/tools/run-figures/wake-floor")" -v rows="$rows" 'BEGIN {
  printf "a bare wait woken every 25 ms for 10 s: %.1f us a wake-up, CPU %.4f %% of a core\n",
         ns / 1000, ns * 40 / 1e9 * 100
  printf "| CPU of a bare wait woken every 25 ms | %.4f %% of a core (%.1f us a wake-up) | one run | |\n",
         ns * 40 / 1e9 * 100, ns / 1000 >> rows }'

libraries=$(ldd "$build/confirm/Confirm" | awk '/=>/ { print $3 }')
packages=$(for lib in $libraries; do dpkg -S "$(readlink -f "$lib")" 2>/dev/null || dpkg -S "$lib"; done |
  cut -d: -f1 | sort -u)
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $packages 2>/dev/null | grep -v '^ ' | grep -v '^<' | sort -u | wc -l)
echo "run-time package closure of Confirm: $closure packages (direct: $(echo "$packages" | tr '\n' ' '))"
echo "| run-time package closure of Confirm | $closure packages | | |" >>"$rows"

{
  echo "| measure | median | spread | target |"
  echo "|---|---|---|---|"
  cat "$rows"
} | "$root/tools/record-figures.sh" run-figures "tools/run-figures/measure.sh ${*:-}"
