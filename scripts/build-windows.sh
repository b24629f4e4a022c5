#!/usr/bin/env bash
# Installs what the native 32-bit Windows build needs, builds GoogleTest for
# the target from Debian's sources, and builds the Windows build into
# build-windows/ (or the folder given), passing on further CMake options.
# The zip and the NSIS installer go to build-windows/packages (or PACKAGES).
# Its tests then run under Wine: ctest --test-dir build-windows
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-windows}
shift || true
build=$root/$dir
toolchain=$root/cmake/i686-w64-mingw32.cmake
jobs=$(nproc)

"$root/scripts/install-deps.sh" "$root/scripts/packages-windows.txt"

# GoogleTest for the target, installed into a folder the tool chain searches.
target_root=$build/target-root
if [[ ! -f $target_root/lib/cmake/GTest/GTestConfig.cmake ]]; then
  cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$target_root" -DBUILD_GMOCK=OFF \
    -DCMAKE_CXX_FLAGS="-Wno-deprecated-copy" >/dev/null
  cmake --build "$build/googletest" -j"$jobs" >/dev/null
  cmake --install "$build/googletest" >/dev/null
fi

# The paint through gdi32 is tested against the frames of the desktop
# build's dissolve-render, built first when missing.
render=${QUADREL_DISSOLVE_RENDER:-$root/build/tools/dissolve-render/dissolve-render}
if [[ ! -x $render ]]; then
  "$root/scripts/install-deps.sh"
  BUILD_TARGET=dissolve-render "$root/scripts/build.sh" build
fi
# The end-to-end tests under Wine are a host program on the desktop
# build's X11 harness.
wine_e2e=$root/build/tests/e2e/wine/e2e_wine_programs_test
BUILD_TARGET=e2e_wine_programs_test "$root/scripts/build.sh" build

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQUADREL_TARGET_ROOT="$target_root" -DQUADREL_DISSOLVE_RENDER="$render" -DQUADREL_WINE_E2E_TESTS="$wine_e2e" "$@" >/dev/null
cmake --build "$build" -j"$jobs"
cpack --config "$build/CPackConfig.cmake" -B "${PACKAGES:-$build/packages}" >/dev/null
rm -rf "${PACKAGES:-$build/packages}/_CPack_Packages"
