#!/usr/bin/env bash
# Puts a measurement's current figures into docs/performance.md in place of
# the ones it replaces: the lines between "<!-- NAME -->" and
# "<!-- /NAME -->" become a line saying when, at which commit, on which
# machine and with which command they were measured, then the table read
# from standard input. Prints what it wrote.
#   TABLE | tools/record-figures.sh NAME COMMAND
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=$root/docs/performance.md
name=$1
command=$2
grep -qx "<!-- $name -->" "$file" || { echo "record-figures.sh: no section $name in $file" >&2; exit 1; }

commit=$(git -C "$root" rev-parse --short HEAD)
git -C "$root" diff --quiet HEAD || commit="$commit with changes"
section=$(mktemp)
trap 'rm -f "$section"' EXIT
{
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $commit; $(nproc) cores," \
    "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), load average" \
    "$(cut -d' ' -f1-3 /proc/loadavg); \`$command\`"
  echo
  cat
} >"$section"
cat "$section"
awk -v name="$name" -v section="$section" '
  $0 == "<!-- " name " -->" { print; while ((getline line < section) > 0) print line; skip = 1; next }
  $0 == "<!-- /" name " -->" { skip = 0 }
  !skip { print }' "$file" >"$file.new"
mv "$file.new" "$file"
