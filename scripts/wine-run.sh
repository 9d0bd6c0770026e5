#!/usr/bin/env bash
# How CTest starts a Windows test program: under Wine, with its output passed through.
# A test program prints its first line at once. Now and then (about once in a thousand starts
# of a loaded run) Wine ends a program before it has printed a line; such a start says nothing
# about the test, so it is said here and the program started once more. A program that printed
# anything on its output, or ran for more than a few seconds, is judged by what it did.
set -uo pipefail
# The copy of the output is a file already removed, held open: a test ended by CTest's
# timeout leaves nothing behind.
out=$(mktemp)
exec 3>"$out"
rm -f "$out"
start=$(date +%s%N)
wine "$@" | tee /dev/fd/3
rc=${PIPESTATUS[0]}
ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$rc" -ne 0 ] && [ ! -s /dev/fd/3 ] && [ "$ms" -lt 5000 ]; then
  echo "wine-run: $1 ended with $rc after $ms ms without printing anything; started once more" >&2
  wine "$@"
  rc=$?
fi
exit "$rc"
