#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), passing on any
# further CMake options: scripts/build.sh build-asan -DQUADREL_SANITIZE=ON
# BUILD_TARGET names one target to build instead of all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build}
shift || true
cmake -S "$root" -B "$root/$dir" "$@" >/dev/null
cmake --build "$root/$dir" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
