#!/usr/bin/env bash
# Installs what is needed, builds quillon and starts it. With no display it starts a virtual one,
# saves a screenshot of the window and prints the screenshot's path.
#   --sample   starts quillon on a made-up setup program, with the test stand-in in the
#              unpacker's place (it prints a listing and an extraction's report, writes no files)
# Other arguments go to quillon.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_ROOT:-$root/build}
sample=
if [ "${1:-}" = --sample ]; then sample=1; shift; fi
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
. "$root/scripts/wine-env.sh" "$B/win"
trap wine_env_end EXIT
exe="$B/win/dist/quillon.exe"
if [ -n "$sample" ]; then
  # A folder of its own: quillon keeps Config.ini beside itself and finds the unpacker there.
  s="$B/sample"
  mkdir -p "$s"
  cp -r "$B/win/dist/." "$s/"
  cp "$B/win/tools/standin.exe" "$s/Innounp.exe"
  cp "$root/tests/fixtures/sample/standin.txt" "$s/standin.txt"
  [ -f "$s/sample-setup.exe" ] || printf 'MZ (a made-up setup program)' > "$s/sample-setup.exe"
  exe="$s/quillon.exe"
  set -- "$(winepath -w "$s/sample-setup.exe")" "$@"
fi
if [ -z "${WINE_ENV_XVFB_PID:-}" ]; then
  trap - EXIT
  wine "$exe" "$@"
  wineserver -k 2>/dev/null || true
  exit 0
fi
wine "$exe" "$@" &
app=$!
wine "$B/win/tools/waitwindow.exe" Tarrowind 20 || echo "the window did not appear" >&2
# Give the first paint a moment to reach the virtual screen before the picture is taken.
sleep 1
shot="$B/quillon-window.png"
import -window root "$shot"
echo "$shot"
kill "$app" 2>/dev/null || true
