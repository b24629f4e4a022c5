#!/usr/bin/env bash
# Measures how fast the pixel order reader passes a field that never ends
# (build/bench/pixel_order_benchmark: 64 MiB of NUL bytes without a
# delimiter, in memory and through a file), prints the runs and puts their
# medians and ranges into docs/performance.md in place of the last ones.
#   bench/measure-pixel-order.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
repetitions=${2:-10}
benchmark=$build/bench/pixel_order_benchmark
[[ -x $benchmark ]] || { echo "measure-pixel-order.sh: $benchmark is not built (cmake --build $build)" >&2; exit 1; }

runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
"$benchmark" --benchmark_repetitions="$repetitions" --benchmark_format=csv 2>/dev/null | tee "$runs"

# The bytes per second of each repetition.
summary='END {
    split("BM_ScanLongField BM_ReadLongFieldFile", names, " ")
    split("a field without a delimiter, passed by the field scanner in memory|the same through the reader from a file in the page cache", what, "|")
    print "| measure | median | spread | target |"
    print "|---|---|---|---|"
    for (k = 1; k <= 2; k++) {
      n = sorted_runs(names[k], list)
      printf "| %s (%s) | %.2f GB/s | %.2f to %.2f GB/s, %d runs | memory speed |\n", what[k], names[k],
             median(list, n) / 1e9, list[1] / 1e9, list[n] / 1e9, n
    }
  }'
awk -F, -v column=6 -f "$root/bench/runs.awk" -f <(printf '%s\n' "$summary") "$runs" | "$root/tools/record-figures.sh" pixel-order "bench/measure-pixel-order.sh ${*:-}"
