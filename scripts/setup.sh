#!/usr/bin/env bash
# Installs what building and testing need (Debian, as root). Quiet when all is there.
set -euo pipefail
pkgs=(cmake make g++ googletest g++-mingw-w64-x86-64 wine64 wine xvfb x11-utils imagemagick fonts-wqy-microhei fonts-wine locales)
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
# Wine names Unix files in the locale's character set: without the locale, Chinese file names
# cannot be opened or created under Wine.
for loc in zh_CN.UTF-8 en_US.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qix "${loc/UTF-8/utf8}"; then
    sed -i "s/^# *\($loc UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$loc UTF-8" /etc/locale.gen || echo "$loc UTF-8" >> /etc/locale.gen
    need_gen=1
  fi
done
[ -n "${need_gen:-}" ] && locale-gen >/dev/null
exit 0
