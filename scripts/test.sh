#!/usr/bin/env bash
# Installs what is needed, builds both programs and every test, runs them all.
# Ends with one line "N passed, N failed"; exits non-zero on any failure.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_ROOT:-$root/build}
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" all || { echo "0 passed, 1 failed"; exit 1; }
. "$root/scripts/wine-env.sh" "$B/win" own-display
trap wine_env_end EXIT
log="$B/test-results.txt"
: > "$log"
ctest --test-dir "$B/native" -j"$(nproc)" --output-on-failure 2>&1 | tee -a "$log"
ctest --test-dir "$B/win" -j4 --output-on-failure 2>&1 | tee -a "$log"
wine_env_end
passed=0; failed=0
while read -r pct fail total; do
  failed=$((failed + fail)); passed=$((passed + total - fail))
done < <(sed -n 's/^\([0-9]*\)% tests passed, \([0-9]*\) tests\? failed out of \([0-9]*\).*/\1 \2 \3/p' "$log")
runs=$(grep -c 'tests passed, ' "$log")
[ "$runs" -eq 2 ] || failed=$((failed + 1))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
