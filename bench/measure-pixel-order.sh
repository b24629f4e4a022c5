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

# The rows of each repetition: "BM_ScanLongField",iterations,real_time,cpu_time,time_unit,bytes_per_second,...
awk -F, '
  function sort(list, n,    i, j, t) {
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
  }
  function median(list, n) { return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2 }
  $1 ~ /^"BM_[A-Za-z]+"$/ { name = $1; gsub(/"/, "", name); rates[name, ++count[name]] = $6 + 0 }
  END {
    split("BM_ScanLongField BM_ReadLongFieldFile", names, " ")
    split("a field without a delimiter, passed by the field scanner in memory|the same through the reader from a file in the page cache", what, "|")
    print "| measure | median | spread | target |"
    print "|---|---|---|---|"
    for (k = 1; k <= 2; k++) {
      n = count[names[k]]
      for (i = 1; i <= n; i++) list[i] = rates[names[k], i]
      sort(list, n)
      printf "| %s (%s) | %.2f GB/s | %.2f to %.2f GB/s, %d runs | memory speed |\n", what[k], names[k],
             median(list, n) / 1e9, list[1] / 1e9, list[n] / 1e9, n
    }
  }' "$runs" | "$root/tools/record-figures.sh" pixel-order "bench/measure-pixel-order.sh ${*:-}"
