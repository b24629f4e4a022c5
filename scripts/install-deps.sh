#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt (or of the list
# given) that are missing. A name with ":i386" adds that architecture.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=${1:-$here/packages.txt}
sudo=""
[[ $(id -u) -ne 0 ]] && sudo=sudo

missing=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done < "$list"

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  # sudo resets the environment, so the variable goes through env.
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  # Font packages set up after fontconfig (xfonts-base rewrites its folders
  # late) leave the caches stale, and the next program to look up a font
  # rescans those folders: bring them up to date now.
  if command -v fc-cache >/dev/null; then $sudo fc-cache -s; fi
fi
