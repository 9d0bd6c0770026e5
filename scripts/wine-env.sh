# Sourced: a Wine prefix of its own inside the build folder, a running wineserver and a display.
# Usage: . scripts/wine-env.sh BUILD_FOLDER [own-display]
#   own-display: start a virtual display of our own even when DISPLAY works (the tests do).
# Sets WINEPREFIX, DISPLAY and friends. WINE_ENV_XVFB_PID is the virtual display this set-up
# started (empty when the caller's display is used). wine_env_end ends what this set-up started:
# that display, by its process id, and the wineserver it started for this prefix; nothing found
# by name.
_wb=${1:?build folder}
_own=${2:-}
mkdir -p "$_wb" && _wb=$(cd "$_wb" && pwd)
. "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/paths.sh"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
WINE_ENV_XVFB_PID=
if [ -n "$_own" ] || [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  # Xvfb chooses a free display number itself and writes it to descriptor 3 once it takes
  # connections: no race with another run choosing at the same moment.
  _dfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$_dfile" >/dev/null 2>&1 &
  _xpid=$!
  for _ in $(seq 200); do [ -s "$_dfile" ] && break; kill -0 "$_xpid" 2>/dev/null || break; sleep 0.05; done
  _n=$(tr -dc '0-9' < "$_dfile")
  rm -f "$_dfile"
  if [ -n "$_n" ]; then
    export DISPLAY=":$_n"
    WINE_ENV_XVFB_PID=$_xpid
  else
    kill "$_xpid" 2>/dev/null
    echo "wine-env: no display could be started" >&2
  fi
fi
export WINE_ENV_XVFB_PID
# Our virtual display gets the prefix the tests use, with unmanaged windows; the caller's own
# display gets a prefix of its own, with windows managed by the desktop's window manager.
if [ -n "$WINE_ENV_XVFB_PID" ]; then
  export WINEPREFIX="$_wb/wine"
else
  export WINEPREFIX="$_wb/wine-display"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # Faces the programs ask for, mapped to an installed font so that Chinese captions are legible.
  for face in "SimSun" "宋体" "MS Sans Serif" "MS Shell Dlg" "Tahoma"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1 || true
  done
  wineserver -w
fi
# Without Marlett the caption buttons show as the letters "0 1 r".
_fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ ! -f "$_fonts/marlett.ttf" ] && [ -f "$WINE_FONTS_DIR/marlett.ttf" ]; then
  mkdir -p "$_fonts" && cp "$WINE_FONTS_DIR/marlett.ttf" "$_fonts/"
fi
# One persistent server for the whole run, started before any further call into the prefix: a
# server left to shut itself down after such a call could fail the first programs of the run.
# WINE_ENV_CPU=N keeps the server on that processor (scripts/bench.sh --one-cpu).
# A server already running for this prefix (another session's) is left alone: wineserver -p
# answers 2 then, and wine_env_end does not end it.
WINE_ENV_OWN_SERVER=
if [ -n "${WINE_ENV_CPU:-}" ]; then
  taskset -c "$WINE_ENV_CPU" wineserver -p 2>/dev/null && WINE_ENV_OWN_SERVER=1
else
  wineserver -p 2>/dev/null && WINE_ENV_OWN_SERVER=1
fi
# Without a window manager, winex11 waits about two seconds for one at every hide of a managed
# window (a dialog or message box closing); unmanaged windows skip that wait.
if [ -n "$WINE_ENV_XVFB_PID" ] && [ ! -f "$WINEPREFIX/.unmanaged" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 &&
    touch "$WINEPREFIX/.unmanaged"
fi
# Start the prefix's own services now, away from any pipe: a test runner that reads a program's
# output would otherwise wait for them, since they inherit its handles and outlive the program.
wine wineboot </dev/null >/dev/null 2>&1 || true

wine_env_end() {
  if [ -n "${WINE_ENV_OWN_SERVER:-}" ]; then
    wineserver -k 2>/dev/null || true
    WINE_ENV_OWN_SERVER=
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
}
