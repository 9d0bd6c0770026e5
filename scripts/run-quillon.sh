#!/usr/bin/env bash
# Installs what is needed, builds quillon and starts it. With no display it starts a virtual one,
# saves a screenshot of the window and prints the screenshot's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_ROOT:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
had_display=${DISPLAY:-}
. "$root/scripts/wine-env.sh" "$B/win"
exe="$B/win/dist/quillon.exe"
if [ -z "${WINE_ENV_XVFB_PID:-}" ] && [ -n "$had_display" ]; then
  exec wine "$exe" "$@"
fi
wine "$exe" "$@" &
app=$!
wine "$B/win/tools/waitwindow.exe" Tarrowind 20 || echo "the window did not appear" >&2
sleep 1
shot="$B/quillon-window.png"
import -window root "$shot"
echo "$shot"
kill "$app" 2>/dev/null || true
wineserver -k 2>/dev/null || true
kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
