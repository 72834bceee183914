#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two independent tessarine-rank runs on one selection (the four copies of
# CompareMem_TRV_SSE2_11 and of CompareMem_QUM_IA32_1, the reference, the C
# library's memcmp), each with its own seed; with them, as a check of the
# method, one routine under two names (the A/A pair SameCodeFirst and
# SameCodeSecond of the tests' fixture library), which must never be told
# apart. Prints both tables, every
# routine's ratio to the reference in both runs and their largest
# disagreement, the pairs called different the other way round in the other
# run, the placement verdicts, and how long each run took.
#
# Usage: tests/bench/rank-reproducibility.sh [--time T] [--cpus A,B] [path/to/tessarine-rank]
#   --time T    length of each run (default 5m)
#   --cpus A,B  run both at once, the first on processor A, the second on B;
#               without it they run one after the other
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
time_option=5m
cpus=""
program="$root/build/app/tessarine-rank"
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_option="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    *) program="$1"; shift ;;
  esac
done
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
selection=('CompareMem_TRV_SSE2_11_?' 'CompareMem_QUM_IA32_1_?' --routine libc.so.6:memcmp:memcmp)
same_code="$(dirname "$program")/../tests/tools/rank/librank_fixture_SameCodeTwice.so"
if [ -f "$same_code" ]; then
  selection+=(--routine "$same_code:SameCodeFirst" --routine "$same_code:SameCodeSecond")
else
  echo "no A/A fixture at $same_code (build the tests); ranking without it" >&2
fi

# One run: table to $work/N.txt, CSV to $work/N.csv, wall seconds to $work/N.seconds.
run() {
  local n="$1" cpu="$2"
  local processor=()
  [ -n "$cpu" ] && processor=(--cpu "$cpu")
  local start end
  start=$(date +%s.%N)
  "$program" --time "$time_option" "${processor[@]}" --csv "$work/$n.csv" "${selection[@]}" \
    > "$work/$n.txt" 2> "$work/$n.err" || { cat "$work/$n.err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }' > "$work/$n.seconds"
}

if [ -n "$cpus" ]; then
  run 1 "${cpus%,*}" &
  first=$!
  run 2 "${cpus#*,}" &
  second=$!
  wait "$first"
  wait "$second"
else
  run 1 ""
  run 2 ""
fi

for n in 1 2; do
  echo "=== Run $n ($(cat "$work/$n.seconds") s)"
  cat "$work/$n.txt"
  echo
done

echo "=== Ratio to the reference, run 1 and run 2"
# CSV columns: 2 routine, 18 ratio, 23 faster_than.
awk -F, '
  FNR == 1 { file++; next }
  { ratio[file, $2] = $18; names[$2] = 1
    count = split($23, slower, ";")
    for (i = 1; i <= count; i++) faster[file, $2 SUBSEP slower[i]] = 1 }
  END {
    worst = 0
    for (name in names) {
      a = ratio[1, name]; b = ratio[2, name]
      d = 200 * (a > b ? a - b : b - a) / (a + b)
      printf "  %-28s %8.4f %8.4f  %5.2f %%\n", name, a, b, d
      if (d > worst) { worst = d; worstName = name }
    }
    printf "Largest disagreement of ratios: %.2f %% (%s)\n", worst, worstName
    contradictions = 0
    for (key in faster) {
      split(key, part, SUBSEP)
      if (part[1] == 1 && ((2, part[3] SUBSEP part[2]) in faster)) {
        printf "  contradiction: %s faster than %s in run 1, slower in run 2\n", part[2], part[3]
        contradictions++
      }
    }
    printf "Pairs called different the other way round: %d\n", contradictions
    if (("SameCodeFirst") in names) {
      apart = 0
      for (f = 1; f <= 2; f++)
        apart += ((f, "SameCodeFirst" SUBSEP "SameCodeSecond") in faster) + ((f, "SameCodeSecond" SUBSEP "SameCodeFirst") in faster)
      printf "A/A pair (one routine, two names) told apart: %d times in the two runs\n", apart
    }
  }' "$work/1.csv" "$work/2.csv" | sort -k1,1 -s

echo "=== Placement verdicts"
for n in 1 2; do
  echo "Run $n:"
  sed -n '/^Placement/,/^$/p' "$work/$n.txt" | sed '1d;/^$/d'
done
