#!/usr/bin/env bash
# Configures and builds. Usage: build.sh [win|native|all]; BUILD_ROOT picks the folder (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_ROOT:-$root/build}
what=${1:-all}
jobs=$(nproc)
if [ "$what" = all ] || [ "$what" = native ]; then
  cmake -S "$root" -B "$B/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$B/native" -j"$jobs"
fi
if [ "$what" = all ] || [ "$what" = win ]; then
  cmake -S "$root" -B "$B/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$B/win" -j"$jobs"
fi
