#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws two large benchmark result files with tessarine-chart and prints the
# wall time and the peak memory of each (GNU time, /usr/bin/time -v): a 104 KB
# file whose one line holds a name of 104,000 characters, and a block of
# 100,000 lines (25,000 algorithms of four copies, 3.8 MB). Run it after a
# build (scripts/build.sh); a quiet machine gives steadier figures.
#
# Usage: tests/bench/chart-large.sh [path/to/tessarine-chart]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-$root/build/app/tessarine-chart}"
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

header() {
  printf '[24.12.26 10:00:00] Running "tessarine" benchmark version 2.0.1 with compiler settings: "R- Q- O+".\r\n'
  printf 'OS: "Linux". CPU :"Bench CPU / MMX SSE SSE2 SSE3".\r\n'
  printf 'CompareMemRTL\t8\t88\t73\t24\t185\r\n'
}

{
  header
  printf 'CompareMem_%s_a\t4\t80\t40\t20\t140\r\n' "$(head -c 104000 /dev/zero | tr '\0' X)"
  printf 'CompareMem_TRV_SSE2_11_a\t4\t70\t30\t10\t110\r\n\r\n'
} > "$work/long-name.txt"

{
  header
  awk 'BEGIN {
    srand(1)
    for (n = 0; n < 100000; n++) {
      s = 50 + int(rand() * 50); m = 20 + int(rand() * 60); l = 5 + int(rand() * 25)
      printf "CompareMem_Gen_%d_%s\t0\t%d\t%d\t%d\t%d\r\n", int(n / 4), substr("abcd", n % 4 + 1, 1), s, m, l, s + m + l
    }
    printf "\r\n"
  }'
} > "$work/many-lines.txt"

for input in long-name many-lines; do
  size=$(stat -c %s "$work/$input.txt")
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -v "$program" -o "$input.png" "$input.txt" \
     > /dev/null 2> "$input.log") || { cat "$work/$input.log" >&2; exit 1; }
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/$input.log")
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$input.log")
  printf '%-10s %8d bytes  wall %s  peak %d MB\n' "$input" "$size" "$seconds" $((peak / 1024))
done
