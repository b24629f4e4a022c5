#!/usr/bin/env bash
# Builds the Debian package of a build, checks its files and its dependencies
# (each shared library the programs need comes from a package it depends on),
# runs lintian, and starts the Confirm of the unpacked package on a private
# Xvfb: it must find the PixelLst.TXT beside it and show its window.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/dist" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
deb=$(echo "$tmp"/dist/quadrel-backup_*_amd64.deb)
[[ -f $deb ]] || fail "no quadrel-backup_VERSION_amd64.deb was made"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/files"
for file in /usr/bin/Backup /usr/bin/Confirm /usr/libexec/quadrel-backup/Backup \
            /usr/libexec/quadrel-backup/Confirm /usr/libexec/quadrel-backup/PixelLst.TXT \
            /usr/share/applications/quadrel-backup.desktop /usr/share/applications/quadrel-confirm.desktop \
            /usr/share/icons/hicolor/48x48/apps/quadrel-backup.png \
            /usr/share/icons/hicolor/scalable/apps/quadrel-backup.svg \
            /usr/share/man/man1/Backup.1.gz /usr/share/man/man1/Confirm.1.gz \
            /usr/share/doc/quadrel-backup/copyright /usr/share/doc/quadrel-backup/changelog.gz; do
  grep -qxF "$file" "$tmp/files" || fail "$file is not in the package"
done

root=$tmp/root
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *fonts-liberation2* ]] || fail "it does not depend on the fonts: $depends"
# The package that holds a library file, with or without the /usr prefix
# (merged /usr: dpkg knows each file under one of the two).
owner_of() {
  local path=$1
  dpkg -S "$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null ||
    dpkg -S "/usr$path" 2>/dev/null || true
}
checked=0
for program in Backup Confirm; do
  while read -r library path; do
    checked=$((checked + 1))
    owner=$(owner_of "$path" | head -n1 | cut -d: -f1)
    [[ -n $owner ]] || fail "no installed package has $path"
    [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
      fail "$program needs $library from $owner, which the package does not depend on: $depends"
  done < <(ldd "$root/usr/libexec/quadrel-backup/$program" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}' |
           grep -F -f <(readelf -d "$root/usr/libexec/quadrel-backup/$program" |
                        sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1 /p'))
done
((checked > 0)) || fail "found no shared library that the programs need"

lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1 || fail "lintian: $(cat "$tmp/lintian.log")"

"$here/expect_window.sh" Confirm "$root/usr/bin/Confirm"
