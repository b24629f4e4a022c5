#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# dist/quadrel-backup_VERSION_amd64.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
cpack --config "$root/build/CPackConfig.cmake" -B "$root/dist" >/dev/null
rm -rf "$root/dist/_CPack_Packages"
ls "$root"/dist/*.deb
