#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package
# dist/quadrel-backup_VERSION_amd64.deb, and the Windows zip and NSIS
# installer dist/quadrel-backup-VERSION-win32.{zip,exe}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
cpack --config "$root/build/CPackConfig.cmake" -B "$root/dist" >/dev/null
rm -rf "$root/dist/_CPack_Packages"
PACKAGES=$root/dist "$root/scripts/build-windows.sh" build-windows
ls "$root"/dist/*.deb "$root"/dist/*-win32.*
