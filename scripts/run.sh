#!/usr/bin/env bash
# Installs what is missing, builds, and starts Backup.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build
exec "$root/build/backup/Backup"
