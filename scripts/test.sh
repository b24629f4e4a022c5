#!/usr/bin/env bash
# Installs what is missing (the packages of both builds), builds, and runs
# every test: the whole suite, the unit tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, a short run of each fuzzer, and the native
# Windows build's tests under Wine. Every stage runs even when an earlier one
# fails, the install first; the script fails at the end, naming each stage
# that failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# The desktop build's packages and the Windows build's, both up front.
packages() {
  "$root/scripts/install-deps.sh" "$root/scripts/packages.txt" "$root/scripts/packages-windows.txt"
}

suite() {
  "$root/scripts/build.sh" build &&
    ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
}

sanitized_unit_tests() {
  "$root/scripts/build.sh" build-sanitize -DQUADREL_SANITIZE=ON -DQUADREL_BENCH=OFF &&
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs" -L unit
}

fuzzing() {
  BUILD_TARGET=fuzzers "$root/scripts/build.sh" build-fuzz -DQUADREL_FUZZ=ON -DQUADREL_BENCH=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ &&
    "$root/scripts/fuzz.sh" "$root/build-fuzz" "${FUZZ_SECONDS:-20}"
}

# The 32-bit Windows build (MinGW-w64), its unit tests under Wine; it
# compares its paint with the desktop build's dissolve-render.
windows_build() {
  "$root/scripts/build-windows.sh" build-windows &&
    ctest --test-dir "$root/build-windows" --output-on-failure -j"$jobs"
}

failed=()
stage() {
  local name=$1
  shift
  echo "== $name"
  "$@" || failed+=("$name")
}

stage "install the packages" packages
stage "build and test" suite
stage "unit tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitized_unit_tests
stage "fuzzing" fuzzing
stage "Windows build and its unit tests under Wine" windows_build

if ((${#failed[@]})); then
  printf 'FAILED stage: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "== every stage passed"
