#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt (or of the lists
# given) that are missing. A name with ":i386" adds that architecture.
# Waits for the package lock while another apt holds it (as on a desktop
# installing its updates after boot), and says so when the install fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($#)) || set -- "$here/packages.txt"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo=sudo
# apt-get waits for dpkg's lock by itself; for the package lists' lock it
# does not, so the update is tried again while only that lock stops it.
lock_wait=(-o DPkg::Lock::Timeout=900)

missing=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done < <(cat "$@")

update_lists() {
  local tries=90 output
  until output=$($sudo env LC_ALL=C apt-get "${lock_wait[@]}" update -qq 2>&1); do
    if ! grep -q 'Could not get lock' <<<"$output" || ((--tries == 0)); then
      echo "$output" >&2
      return 1
    fi
    sleep 10
  done
  [[ -z $output ]] || echo "$output"
}

install_missing() {
  echo "Installing: ${missing[*]}"
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  # sudo resets the environment, so the variables go through env.
  update_lists &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -qq "${missing[@]}" || return
  # Font packages set up after fontconfig (xfonts-base rewrites its folders
  # late) leave the caches stale, and the next program to look up a font
  # rescans those folders: bring them up to date now.
  if command -v fc-cache >/dev/null; then $sudo fc-cache -s; fi
}

if ((${#missing[@]})) && ! install_missing; then
  echo "Installing the packages failed: ${missing[*]}" >&2
  exit 1
fi
