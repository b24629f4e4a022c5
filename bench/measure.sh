#!/usr/bin/env bash
# Measures one paint of a dissolve step beside a copy of the same bytes
# (build/bench/paint_benchmark, repetitions interleaved at random), prints
# the runs and puts their medians and ranges into docs/performance.md in
# place of the last ones.
#   bench/measure.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
repetitions=${2:-20}
benchmark=$build/bench/paint_benchmark
[[ -x $benchmark ]] || { echo "measure.sh: $benchmark is not built (cmake --build $build)" >&2; exit 1; }

runs=$(mktemp)
trap 'rm -f "$runs"' EXIT
"$benchmark" --benchmark_min_time=0.2 --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_format=csv 2>/dev/null | tee "$runs"

# The real time of each repetition, in nanoseconds.
summary='END {
    split("BM_Paint BM_BlitOnly BM_Memcpy", names, " ")
    split("one paint: mask brush and BitBlt SPDSxax of 333 x 117 pixels|its BitBlt alone, the brush made once|memcpy of the 155,844 bytes a paint covers", what, "|")
    print "| measure | median | spread | target |"
    print "|---|---|---|---|"
    for (k = 1; k <= 3; k++) {
      n = sorted_runs(names[k], list)
      medians[k] = median(list, n)
      printf "| %s (%s) | %.2f us | %.2f to %.2f us, %d runs | %s |\n", what[k], names[k],
             medians[k] / 1000, list[1] / 1000, list[n] / 1000, n, ""
    }
    printf "| paint / memcpy | %.2f | | at most 1.5 |\n", medians[1] / medians[3]
  }'
awk -F, -v column=3 -f "$root/bench/runs.awk" -f <(printf '%s\n' "$summary") "$runs" | "$root/tools/record-figures.sh" paint "bench/measure.sh ${*:-}"
