#!/usr/bin/env bash
# Builds and runs every benchmark: the native ones, then the Windows ones under Wine on a virtual
# display of their own. Each prints its measurements and "ratio ... (goal ...)" lines, measured
# against a bare baseline in the same run; the ratios are gathered at the end. Benchmarks never
# fail on a time: the exit code says only whether every benchmark ran.
#   --one-cpu  runs the Windows benchmarks and their Wine server on one processor. On a virtual
#              machine a call into the Wine server from another processor costs several times
#              more (a wake-up across processors), which weighs on benchmarks whose baseline
#              makes fewer calls than the program; Windows itself has no such server.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_ROOT:-$root/build}
pin=()
if [ "${1:-}" = --one-cpu ]; then
  export WINE_ENV_CPU=$(( $(nproc) - 1 ))
  pin=(taskset -c "$WINE_ENV_CPU")
fi
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" all >/dev/null || exit 1
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
status=0
run() {
  local name=$1; shift
  echo "== $name"
  local out
  if out=$("$@" 2>&1); then :; else status=1; echo "($name did not finish)"; fi
  echo "$out"
  grep -i '^ratio' <<<"$out" | sed "s|^|$name: |" >> "$summary"
}
for b in "$B"/native/bench/*_bench; do
  [ -x "$b" ] && run "$(basename "$b")" "$b"
done
. "$root/scripts/wine-env.sh" "$B/win" own-display
trap 'wine_env_end; rm -f "$summary"' EXIT
for b in "$B"/win/bin/win_*_bench.exe; do
  [ -f "$b" ] && run "$(basename "$b" .exe)" "${pin[@]}" wine "$b"
done
echo
echo "== ratios"
cat "$summary"
exit $status
