#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined-behaviour sanitizers)
# and runs each for a fixed number of executions. Usage: fuzz.sh [RUNS] [TARGET-REGEX]
# RUNS defaults to 200000. Inputs that fail are kept in build/fuzz/findings/<target>/; a fixed
# finding belongs in the unit's native test table as a named row.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
B=${BUILD_ROOT:-$root/build}
runs=${1:-200000}
only=${2:-.}
if ! command -v clang++ >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q clang libclang-rt-dev
fi
cmake -S "$root" -B "$B/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
cmake --build "$B/fuzz" -j"$(nproc)" >/dev/null || exit 1
status=0
for t in "$B"/fuzz/fuzz/*_fuzz; do
  name=$(basename "$t")
  [[ $name =~ $only ]] || continue
  corpus="$B/fuzz/corpus/$name"
  findings="$B/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings"
  seeds="$root/fuzz/seeds/$name"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
  if "$t" -runs="$runs" -max_len=4096 -artifact_prefix="$findings/" "$corpus" >"$B/fuzz/$name.log" 2>&1; then
    echo "$name: $runs runs, no finding ($(ls "$corpus" | wc -l) inputs in the corpus)"
  else
    status=1
    echo "$name: FINDING, see $B/fuzz/$name.log and $findings/"
  fi
done
exit $status
