#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite,
# the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of each fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

echo "== build and test"
"$root/scripts/build.sh" build
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" build-sanitize -DQUADREL_SANITIZE=ON -DQUADREL_BENCH=OFF
ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs" -L unit

echo "== fuzzing"
BUILD_TARGET=fuzzers "$root/scripts/build.sh" build-fuzz -DQUADREL_FUZZ=ON -DQUADREL_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
"$root/scripts/fuzz.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-20}"
