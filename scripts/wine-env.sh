# Sourced: a Wine prefix of its own inside the build folder, a running wineserver and a virtual display.
# Usage: . scripts/wine-env.sh BUILD_FOLDER   (sets WINEPREFIX, DISPLAY and friends)
_wb=${1:?build folder}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
mkdir -p "$_wb"
# The virtual display of this build folder is started once and reused by every later shell.
_dfile="$_wb/.xvfb-display"
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  if [ -f "$_dfile" ] && xdpyinfo -display "$(cat "$_dfile")" >/dev/null 2>&1; then
    DISPLAY=$(cat "$_dfile")
    export DISPLAY WINE_ENV_XVFB_PID=$(pgrep -f "^Xvfb ${DISPLAY} " | head -n 1)
  else
    for n in $(seq 90 399); do
      [ -e "/tmp/.X$n-lock" ] && continue
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
      _xvfb=$!
      for _ in $(seq 50); do xdpyinfo -display ":$n" >/dev/null 2>&1 && break; sleep 0.1; done
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n" WINE_ENV_XVFB_PID=$_xvfb
        echo ":$n" > "$_dfile"
        break
      fi
    done
  fi
fi
[ -n "${DISPLAY:-}" ] || echo "wine-env: no display could be started" >&2
# A real display gets a prefix of its own, with windows managed by the desktop's window manager.
_virtual=
if [ -n "${WINE_ENV_XVFB_PID:-}" ] || pgrep -f "^Xvfb ${DISPLAY} " >/dev/null 2>&1; then _virtual=1; fi
if [ -n "$_virtual" ]; then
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
# One persistent server for the whole run, started before any further call into the prefix: a
# server left to shut itself down after such a call could fail the first programs of the run.
wineserver -p 2>/dev/null || true
# Without a window manager, winex11 waits about two seconds for one at every hide of a managed
# window (a dialog or message box closing); unmanaged windows skip that wait.
if [ -n "$_virtual" ] && [ ! -f "$WINEPREFIX/.unmanaged" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1 &&
    touch "$WINEPREFIX/.unmanaged"
fi
# Start the prefix's own services now, away from any pipe: a test runner that reads a program's
# output would otherwise wait for them, since they inherit its handles and outlive the program.
wine wineboot </dev/null >/dev/null 2>&1 || true
