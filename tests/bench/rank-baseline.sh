#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How far tessarine-rank's comparison with a baseline can be trusted here.
#
# 1. A/A: N+1 rankings of the same code, the 12-routine selection of
#    rank-reproducibility.sh (the four copies of CompareMem_TRV_SSE2_11 and
#    of CompareMem_QUM_IA32_1, the reference, the C library's memcmp, and one
#    routine under two names, SameCodeFirst and SameCodeSecond), each saved
#    with --json; run k is compared with the next run on the same processor
#    (--compare), N comparisons.
#    Each should call every routine "no change beyond the noise".
# 2. A known slowdown: a baseline of the fixture routine Tuned (the tests'
#    librank_fixture_Tuned.so), then a run with --baseline of the same name
#    from librank_fixture_TunedSlower.so, which does 5 % more work (every
#    20th call compares twice). What that costs in time is measured in one
#    more ranking with both side by side (TunedPlain, TunedSlower: the ratio
#    of their ratios to the reference, paired rounds); the comparison should
#    say "slower" with an interval that holds it.
#
# Usage: tests/bench/rank-baseline.sh [--time T] [--comparisons N] [--cpus A,B,...] [path/to/tessarine-rank]
#   --time T         length of each ranking (default 5m)
#   --comparisons N  A/A comparisons (default 20: 21 rankings, one more per
#                    further processor of --cpus)
#   --cpus LIST      run that many rankings at once, one per processor;
#                    with slashes, one per list of processors that each
#                    ranking takes turns on (--cpus 1,3,5/2,4,6: two at once);
#                    without it they run one after the other
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
time_option=5m
comparisons=20
cpus=""
program="$root/build/app/tessarine-rank"
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_option="$2"; shift 2 ;;
    --comparisons) comparisons="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    *) program="$1"; shift ;;
  esac
done
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
fixtures="$(dirname "$program")/../tests/tools/rank"
for library in SameCodeTwice Tuned TunedSlower; do
  [ -f "$fixtures/librank_fixture_$library.so" ] || { echo "no $fixtures/librank_fixture_$library.so; build the tests" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
selection=('CompareMem_TRV_SSE2_11_?' 'CompareMem_QUM_IA32_1_?' --routine libc.so.6:memcmp:memcmp
           --routine "$fixtures/librank_fixture_SameCodeTwice.so:SameCodeFirst"
           --routine "$fixtures/librank_fixture_SameCodeTwice.so:SameCodeSecond")
if [[ "$cpus" == */* ]]; then IFS=/ read -r -a processors <<< "$cpus"; else IFS=, read -r -a processors <<< "$cpus"; fi

echo "load before: $(uptime)"
# Rankings 0..N + slots - 1, as many at once as processors were given;
# ranking k and k + slots ran on the same processor.
slots=${#processors[@]}
[ "$slots" -gt 0 ] || slots=1
runs=$((comparisons + slots))
n=0
while [ "$n" -lt "$runs" ]; do
  pids=()
  for slot in "${processors[@]:-}"; do
    [ "$n" -lt "$runs" ] || break
    processor=()
    [ -n "$slot" ] && processor=(--cpu "$slot")
    "$program" --time "$time_option" "${processor[@]}" --json "${selection[@]}" > "$work/aa$n.json" 2> "$work/aa$n.err" &
    pids+=($!)
    n=$((n + 1))
  done
  for pid in "${pids[@]}"; do wait "$pid" || { cat "$work"/aa*.err >&2; exit 1; }; done
done

echo "=== A/A: $comparisons comparisons of rankings of the same code ($time_option each)"
clean=0
for ((k = 0; k < comparisons; k++)); do
  "$program" --compare "$work/aa$k.json" "$work/aa$((k + slots)).json" --csv "$work/c$k.csv" > "$work/c$k.txt"
  noise=$(sed -n 's/^Noise: \([0-9.]*\) %.*/\1/p' "$work/c$k.txt")
  # CSV: 1 routine, 4 change, 5 low, 6 high, 8 verdict.
  summary=$(awk -F, -v noise="$noise" 'NR > 1 {
      if ($8 !~ /^no change/) { called++; names = names " " $1 "=" $8 }
      reach = ($4 < 0 ? -$4 : $4); if (reach > worst) { worst = reach; worstName = $1 }
    }
    END { printf "%s|noise %s %%, largest change %.2f %% (%s)%s", called + 0, noise, worst, worstName,
          called ? ", called:" names : "" }' "$work/c$k.csv")
  called=${summary%%|*}
  [ "$called" -eq 0 ] && clean=$((clean + 1))
  printf '  %2d: %s routines called changed; %s\n' "$((k + 1))" "$called" "${summary#*|}"
  grep '^WARNING' "$work/c$k.txt" | sed 's/^/      /' || true
done
echo "A/A comparisons with \"no change\" for every routine: $clean of $comparisons"

echo "=== A known slowdown: Tuned doing 5 % more work"
# All three on the first processor (or list) of --cpus, so that the baseline
# and the run differ only by the routine.
pinned=()
[ -n "${processors[0]:-}" ] && pinned=(--cpu "${processors[0]}")
plain="$fixtures/librank_fixture_Tuned.so"
slower="$fixtures/librank_fixture_TunedSlower.so"
"$program" --time "$time_option" "${pinned[@]}" --csv "$work/known.csv" --routine "$plain:TunedPlain" --routine "$slower:TunedSlower" \
  > "$work/known.txt" 2> "$work/known.err" || { cat "$work/known.err" >&2; exit 1; }
# CSV: 2 routine, 18 ratio to the reference.
known=$(awk -F, 'NR > 1 { ratio[$2] = $18 } END { printf "%.2f", 100 * (ratio["TunedSlower"] / ratio["TunedPlain"] - 1) }' "$work/known.csv")
echo "side by side in one ranking: TunedSlower is $known % slower than TunedPlain (ratio of their ratios to the reference)"
"$program" --time "$time_option" "${pinned[@]}" --json --routine "$plain:Tuned" > "$work/tuned.json" 2> "$work/tuned.err" ||
  { cat "$work/tuned.err" >&2; exit 1; }
"$program" --time "$time_option" "${pinned[@]}" --routine "$slower:Tuned" --baseline "$work/tuned.json" --csv "$work/after.csv" \
  > "$work/after.txt" 2> "$work/after.err" || { cat "$work/after.err" >&2; exit 1; }
sed -n '/^Comparison with the baseline/,$p' "$work/after.txt"
# The rank CSV with the change columns last: change, low, high, coverage, verdict.
awk -F, -v known="$known" 'NR > 1 && $2 == "Tuned" {
    n = NF; low = $(n - 3); high = $(n - 2)
    printf "Tuned: change %+.2f %% (%+.2f %% to %+.2f %%), %s; the known %+.2f %% is %s the interval\n",
      $(n - 4), low, high, $n, known, (known >= low && known <= high) ? "inside" : "OUTSIDE"
  }' "$work/after.csv"
echo "load after: $(uptime)"
