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
# Prints, for the note: both runs' rounds made and kept and how each ended,
# the largest and the median disagreement of the ratios, the rank texts that
# differ, the load before and after, and how long each took; exits 1 when a
# ratio disagrees by more than the limit (1 % for the selection, 1.5 % with
# --all), 0 otherwise.
#
# Usage: tests/bench/rank-reproducibility.sh [--time T] [--cpus A,B | --cpus LIST/LIST] [--all] [--keep DIR]
#                                            [path/to/tessarine-rank] [-- options for both runs]
#   --time T    the longest each run may take (default: the program's, 5m)
#   --cpus A,B  run both at once, the first on processor A, the second on B;
#               with a slash, each run takes turns on a list of its own
#               (--cpus 1,3,5,7/2,4,6,8: the first on 1, 3, 5, 7, the second
#               on 2, 4, 6, 8; the lists go to --cpu as they stand);
#               without it they run one after the other
#   --all       every candidate instead of the selection
#   --keep DIR  keep both runs' tables, CSV and JSON in DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
time_option=""
cpus=""
all=""
keep=""
extra=()
program="$root/build/app/tessarine-rank"
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_option="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --all) all=yes; shift ;;
    --keep) keep="$2"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) program="$1"; shift ;;
  esac
done
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
selection=('CompareMem_TRV_SSE2_11_?' 'CompareMem_QUM_IA32_1_?' --routine libc.so.6:memcmp:memcmp)
limit=1.0
if [ -n "$all" ]; then
  selection=(--all)
  limit=1.5
fi
same_code="$(dirname "$program")/../tests/tools/rank/librank_fixture_SameCodeTwice.so"
if [ -n "$all" ]; then
  :
elif [ -f "$same_code" ]; then
  selection+=(--routine "$same_code:SameCodeFirst" --routine "$same_code:SameCodeSecond")
else
  echo "no A/A fixture at $same_code (build the tests); ranking without it" >&2
fi

# One run: table to $work/N.txt, CSV to $work/N.csv, wall seconds to $work/N.seconds.
run() {
  local n="$1" cpu="$2"
  local processor=() timing=()
  [ -n "$cpu" ] && processor=(--cpu "$cpu")
  [ -n "$time_option" ] && timing=(--time "$time_option")
  local start end
  start=$(date +%s.%N)
  "$program" "${timing[@]}" "${processor[@]}" --csv "$work/$n.csv" "${selection[@]}" "${extra[@]}" \
    > "$work/$n.txt" 2> "$work/$n.err" || { cat "$work/$n.err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }' > "$work/$n.seconds"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$cpus" ]; then
  if [[ "$cpus" == */* ]]; then list1="${cpus%%/*}"; list2="${cpus#*/}"; else list1="${cpus%,*}"; list2="${cpus#*,}"; fi
  run 1 "$list1" &
  first=$!
  run 2 "$list2" &
  second=$!
  wait "$first"
  wait "$second"
else
  run 1 ""
  run 2 ""
fi

echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

for n in 1 2; do
  echo "=== Run $n ($(cat "$work/$n.seconds") s)"
  cat "$work/$n.txt"
  echo
done
[ -z "$keep" ] || { mkdir -p "$keep" && cp "$work"/[12].* "$keep"/; }

echo "=== Summary"
for n in 1 2; do
  made=$(sed -n '1s/.* routines, \([0-9]*\) complete rounds in \([^ ]*\) .*/\1 rounds in \2/p' "$work/$n.txt")
  kept=$(awk -F, 'FNR == 2 { print $21 }' "$work/$n.csv")
  stopped=$(sed -n 's/^Stopped: //p' "$work/$n.txt")
  echo "run $n: $made, $kept used, $(cat "$work/$n.seconds") s wall; stopped: $stopped"
done

echo "=== Ratio to the reference, run 1 and run 2"
# CSV columns: 2 routine, 18 ratio, 23 faster_than.
awk -F, -v limit="$limit" '
  FNR == 1 { file++; next }
  { ratio[file, $2] = $18; rank[file, $2] = $1; names[$2] = 1
    count = split($23, slower, ";")
    for (i = 1; i <= count; i++) faster[file, $2 SUBSEP slower[i]] = 1 }
  END {
    worst = 0; n = 0; beyond = 0; rankDiffer = 0
    for (name in names) {
      a = ratio[1, name]; b = ratio[2, name]
      d = 200 * (a > b ? a - b : b - a) / (a + b)
      printf "  %-28s %8.4f %8.4f  %5.2f %%  rank %s / %s\n", name, a, b, d, rank[1, name], rank[2, name]
      if (d > worst) { worst = d; worstName = name }
      all[++n] = d
      if (d > limit) beyond++
      if (rank[1, name] != rank[2, name]) rankDiffer++
    }
    # The median disagreement, by insertion sort (n is small).
    for (i = 2; i <= n; i++) { v = all[i]; for (j = i - 1; j >= 1 && all[j] > v; j--) all[j + 1] = all[j]; all[j + 1] = v }
    median = n % 2 ? all[(n + 1) / 2] : (all[n / 2] + all[n / 2 + 1]) / 2
    printf "Largest disagreement of ratios: %.2f %% (%s)\n", worst, worstName
    printf "Median disagreement of ratios: %.2f %%; beyond %.1f %%: %d of %d\n", median, limit, beyond, n
    printf "Rank texts that differ: %d of %d\n", rankDiffer, n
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
    if (worst > limit) exit 1
  }' "$work/1.csv" "$work/2.csv" > "$work/compare.txt" && agreed=0 || agreed=1
sort -k1,1 -s "$work/compare.txt"

echo "=== Placement verdicts"
for n in 1 2; do
  echo "Run $n:"
  sed -n '/^Placement/,/^$/p' "$work/$n.txt" | sed '1d;/^$/d'
done
exit "$agreed"
