#!/usr/bin/env bash
# Installs what building and testing need (Debian, as root). Quiet when all is there.
set -euo pipefail
pkgs=(cmake make g++ googletest g++-mingw-w64-x86-64 wine64 wine xvfb x11-utils imagemagick fonts-wqy-microhei)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi
