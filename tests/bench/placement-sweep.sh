#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two independent tessarine-rank --sweep runs of each algorithm named (by
# default CompareMem_QUM_IA32_1 and CompareMem_TRV_SSE2_11), one after the
# other, each with its own seed. Prints both sweeps' tables (every position's
# ratio to the fastest with its interval and where the loops lie), then per
# algorithm the positions each run calls slower beyond the margin and whether
# the two runs agree, and the positions where a loop crosses a 64-byte line
# beside their smallest ratio and the others' largest.
#
# Usage: tests/bench/placement-sweep.sh [--time T] [--cpu N] [--keep DIR] [path/to/tessarine-rank] [ALGORITHM...]
#   --time T    length of each sweep (default 2m)
#   --cpu N     run on processor N
#   --keep DIR  keep the JSON, CSV and text of every run in DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
time_option=2m
cpu=()
keep=""
program="$root/build/app/tessarine-rank"
algorithms=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_option="$2"; shift 2 ;;
    --cpu) cpu=(--cpu "$2"); shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    */*) program="$1"; shift ;;
    *) algorithms+=("$1"); shift ;;
  esac
done
[ ${#algorithms[@]} -gt 0 ] || algorithms=(CompareMem_QUM_IA32_1_a CompareMem_TRV_SSE2_11_a)
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
command -v python3 > /dev/null || { echo "python3 is needed to compare the runs" >&2; exit 2; }

work="${keep:-$(mktemp -d)}"
mkdir -p "$work"
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for algorithm in "${algorithms[@]}"; do
  for n in 1 2; do
    "$program" --sweep "$algorithm" --time "$time_option" "${cpu[@]}" --csv "$work/$algorithm.$n.csv" \
      > "$work/$algorithm.$n.txt" 2> "$work/$algorithm.$n.err" || { cat "$work/$algorithm.$n.err" >&2; exit 1; }
    echo "== $algorithm, run $n"
    cat "$work/$algorithm.$n.txt"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work" "${algorithms[@]}" <<'PY'
import csv, sys
work, names = sys.argv[1], sys.argv[2:]
for name in names:
    runs = []
    for n in (1, 2):
        with open(f"{work}/{name}.{n}.csv", newline="") as f:
            runs.append(list(csv.DictReader(f)))
    algorithm = runs[0][0]["algorithm"]
    print(f"\n{algorithm}")
    slower = [[int(r["position"]) for r in run if r["slower"] == "yes"] for run in runs]
    for n, positions in enumerate(slower, 1):
        print(f"  run {n}: slower beyond the margin at {positions or 'no position'}")
    print("  the runs agree" if slower[0] == slower[1] else "  the runs DISAGREE")
    # Per loop: where it crosses a 64-byte line, the smallest ratio there
    # and the largest where it does not.
    loops = [part.split()[0] for part in runs[0][0]["loops"].split(";") if part.strip()]
    for n, run in enumerate(runs, 1):
        for index, loop in enumerate(loops):
            crosses = lambda r: r["loops"].split(";")[index].strip().endswith(" 64")
            there = [r for r in run if crosses(r)]
            elsewhere = [r for r in run if not crosses(r)]
            lowest = min((float(r["ratio"]) for r in there), default=float("nan"))
            highest = max((float(r["ratio"]) for r in elsewhere), default=float("nan"))
            print(f"  run {n}: loop {loop} crosses a 64-byte line at {[int(r['position']) for r in there]};"
                  f" smallest ratio there {lowest:.3f}, largest elsewhere {highest:.3f}")
PY
