#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks the installed files (the
# programs stripped, linking the system's libraries as shared ones), and
# starts the installed Confirm through its link on the PATH on a private Xvfb:
# it must find the PixelLst.TXT beside it and show its window.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/Backup bin/Confirm libexec/quadrel-backup/PixelLst.TXT \
            libexec/quadrel-backup/quadrel-a11y.so libexec/quadrel-backup/quadrel-a11y-status.so \
            share/applications/quadrel-backup.desktop share/applications/quadrel-confirm.desktop \
            share/icons/hicolor/48x48/apps/quadrel-backup.png share/icons/hicolor/scalable/apps/quadrel-backup.svg \
            share/man/man1/Backup.1.gz share/man/man1/Confirm.1.gz; do
  [[ -e $prefix/$file ]] || fail "$file was not installed"
done
for program in Backup Confirm; do
  file -b "$prefix/libexec/quadrel-backup/$program" | grep -q ', stripped' ||
    fail "the installed $program is not stripped"
done
# So that Debian's security updates reach them, the X client libraries and
# the C++ runtime are loaded, never linked in.
for program in Backup Confirm; do
  ldd "$prefix/libexec/quadrel-backup/$program" >"$tmp/ldd" || fail "ldd failed on $program"
  for library in libxcb.so.1 libxcb-shm.so.0 libXau.so.6 libXdmcp.so.6 libstdc++.so.6 libgcc_s.so.1; do
    awk '$2 == "=>" && $3 ~ /^\// {print $1}' "$tmp/ldd" | grep -qxF "$library" ||
      fail "the installed $program does not load $library as a shared library: $(cat "$tmp/ldd")"
  done
done
cmp -s "$prefix/libexec/quadrel-backup/PixelLst.TXT" "$(dirname "$0")/../../assets/PixelLst.TXT" ||
  fail "the installed PixelLst.TXT is not the shipped one"

PATH=$prefix/bin:$PATH "$(dirname "$0")/expect_window.sh" Confirm Confirm
