#!/usr/bin/env bash
# Builds the Debian package of a build, checks its files and its relations
# (each shared library the programs need comes from a package it depends on;
# each one only the accessibility modules need, from a package it recommends
# and does not depend on), runs lintian (clean of its errors, warnings and
# notes), and starts the Confirm of the unpacked package on a private
# Xvfb: it must find the PixelLst.TXT beside it and show its window.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

# Packed under the umask Debian 13 gives its users: no mode in the package
# may come from it.
(umask 0002 && cpack --config "$build/CPackConfig.cmake" -B "$tmp/dist") >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
deb=$(echo "$tmp"/dist/quadrel-backup_*_amd64.deb)
[[ -f $deb ]] || fail "no quadrel-backup_VERSION_amd64.deb was made"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/files"
for file in /usr/bin/Backup /usr/bin/Confirm /usr/libexec/quadrel-backup/Backup \
            /usr/libexec/quadrel-backup/Confirm /usr/libexec/quadrel-backup/PixelLst.TXT \
            /usr/libexec/quadrel-backup/quadrel-a11y.so /usr/libexec/quadrel-backup/quadrel-a11y-status.so \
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
[[ $depends == *fonts-liberation2* && $depends == *fonts-wine* ]] || fail "it does not depend on the fonts: $depends"
# The package that holds a library file, with or without the /usr prefix
# (merged /usr: dpkg knows each file under one of the two).
owner_of() {
  local path=$1
  dpkg -S "$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null ||
    dpkg -S "/usr$path" 2>/dev/null || true
}
# Whether the relation field `relations` names `package`.
names() {
  [[ ", $1," == *", $2 "* || ", $1," == *", $2,"* ]]
}
# The packages that hold the shared libraries an ELF file of the package needs.
needed_packages() {
  local file=$root/usr/libexec/quadrel-backup/$1 library path owner
  while read -r library path; do
    owner=$(owner_of "$path" | head -n1 | cut -d: -f1)
    [[ -n $owner ]] || fail "no installed package has $path, which $1 needs"
    echo "$owner $library"
  done < <(ldd "$file" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}' |
           grep -F -f <(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1 /p'))
}
# fontconfig and FreeType, which the programs load by name when the named face
# is missing.
names "$depends" libfontconfig1 || fail "it does not depend on fontconfig: $depends"
names "$depends" libfreetype6 || fail "it does not depend on FreeType: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
names "$recommends" at-spi2-core || fail "it does not recommend at-spi2-core: $recommends"
needed_packages Backup >"$tmp/program-needs"
needed_packages Confirm >>"$tmp/program-needs"
[[ -s $tmp/program-needs ]] || fail "found no shared library that the programs need"
while read -r owner library; do
  names "$depends" "$owner" ||
    fail "the programs need $library from $owner, which the package does not depend on: $depends"
done <"$tmp/program-needs"
for module in quadrel-a11y.so quadrel-a11y-status.so; do
  while read -r owner library; do
    names "$depends" "$owner" || names "$recommends" "$owner" ||
      fail "$module needs $library from $owner, which the package does not recommend: $recommends"
    grep -q "^$owner " "$tmp/program-needs" || ! names "$depends" "$owner" ||
      fail "only $module needs $owner, yet the package depends on it: $depends"
  done < <(needed_packages "$module")
done
# The libraries the modules stand on, by the names of this release's
# packages (Debian 13 calls them libatk1.0-0t64 and so on).
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for library in libatk-1.0.so.0 libatk-bridge-2.0.so.0 libdbus-1.so.3; do
  owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -n1 | cut -d: -f1)
  [[ -n $owner ]] || fail "no installed package has $library"
  names "$recommends" "$owner" || fail "it does not recommend $owner, which has $library: $recommends"
done

lintian --display-info --fail-on error,warning,info "$deb" >"$tmp/lintian.log" 2>&1 || fail "lintian: $(cat "$tmp/lintian.log")"

"$here/expect_window.sh" Confirm "$root/usr/bin/Confirm"
