#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a while each: scripts/fuzz.sh BUILD SECONDS
set -euo pipefail
seeds=$(cd "$(dirname "$0")/../fuzz/corpus" 2>/dev/null && pwd || true)
build=$1
seconds=${2:-20}
status=0
for fuzzer in "$build"/fuzz/*_fuzzer; do
  corpus=$(mktemp -d)
  name=$(basename "$fuzzer")
  [[ -n "$seeds" && -d "$seeds/$name" ]] && cp -r "$seeds/$name/." "$corpus/"
  # The font reader's seed is the designed face's file, as installed.
  [[ $name == font_file_fuzzer && -r /usr/share/wine/fonts/sserife.fon ]] &&
    cp /usr/share/wine/fonts/sserife.fon "$corpus/"
  echo "-- $name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1; then
    tail -n 40 "$corpus.log"
    status=1
  fi
  rm -rf "$corpus" "$corpus.log"
done
exit $status
