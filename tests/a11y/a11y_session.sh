#!/usr/bin/env bash
# A real accessibility stack for the screen reader tests: a private Xvfb
# (-noreset, or the launcher's root property goes when its connection
# closes), a private HOME and runtime folder (the status setting lives in the
# user's dconf), a private D-Bus session, and in it the tests.
#   a11y_session.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -m 700 "$tmp/home" "$tmp/runtime"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s $tmp/display ]] && break; sleep 0.1; done
[[ -s $tmp/display ]] || { echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2; exit 1; }

env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" PYTHONDONTWRITEBYTECODE=1 \
  DISPLAY=":$(head -n1 "$tmp/display")" A11Y_TEST_TMP="$tmp" A11Y_BUILD="$build" \
  dbus-run-session -- /usr/bin/python3 "${A11Y_TEST_SCRIPT:-$here/a11y_test.py}" -v
