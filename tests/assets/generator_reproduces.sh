#!/usr/bin/env bash
# generator_reproduces.sh ASSETS_DIR NAME...
# Runs the asset generator into a temporary folder and checks that it makes
# exactly the named files and that each equals the committed one.
set -euo pipefail
assets=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$assets/generate/generate.sh" "$out"

status=0
for name in "$@"; do
  if [[ ! -f "$out/$name" ]]; then
    echo "the generator made no $name"
    status=1
  elif ! cmp "$out/$name" "$assets/$name"; then
    echo "assets/$name is not what the generator makes: run assets/generate/generate.sh"
    status=1
  fi
done
made=$(cd "$out" && ls)
for name in $made; do
  [[ " $* " == *" $name "* ]] || { echo "the generator made $name, which is not checked here"; status=1; }
done
exit $status
