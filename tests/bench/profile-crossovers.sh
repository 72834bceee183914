#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs tessarine-profile twice over the default grid for the reference,
# CompareMem_TRV_SSE2_11_a and CompareMem_GDX_IA32_1_a, and checks that the
# two runs agree on the crossover lengths: every place where two of them
# change places in one run (pairCrossovers: the paired interval beyond the
# tie margin, a lead held at two lengths), the other run finds for the same
# pair and case within one grid step. A crossover is located to the lengths
# from the last where the other led to the first where this one leads (the
# tie between them leaves it open); two crossovers agree when those stretches
# come within one grid step of each other. Prints each run's time, every
# crossover, the largest distance and those without partner (exit 1 then).
# Takes about three minutes; run it after a build (scripts/build.sh). Needs
# jq. Options after the program go to both runs (--cpu N, --rounds N); with
# PROFILE_KEEP=FOLDER the two JSON files are kept there.
#
# Usage: tests/bench/profile-crossovers.sh [path/to/tessarine-profile] [extra options...]
#        tests/bench/profile-crossovers.sh --compare RUN1.json RUN2.json
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v jq > /dev/null || { echo "jq is missing (scripts/install-dependencies.sh installs it)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
compare_only=""
if [ "${1:-}" = "--compare" ]; then
  [ $# -eq 3 ] || { echo "--compare needs two profile JSON files" >&2; exit 2; }
  cp "$2" "$work/run1.json" && cp "$3" "$work/run2.json"
  compare_only=yes
else
  program="${1:-$root/build/app/tessarine-profile}"
  shift || true
  [ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
fi
routines=(CompareMemRTL CompareMem_TRV_SSE2_11_a CompareMem_GDX_IA32_1_a)

# One line per crossover: case, pair, grid indices of the last length the
# other led and the first this one leads, those lengths, who is ahead from
# there (short names).
crossovers() {
  jq -r '
    (.grid.lengths | to_entries | map({key: (.value | tostring), value: .key}) | from_entries) as $index
    | .pairCrossovers[] | . as $pair | .crossovers[]
    | [ "\($pair.offsets)/\($pair.difference)", "\($pair.first)|\($pair.second)",
        "\($index[.lastBefore | tostring])..\($index[.from | tostring])", "\(.lastBefore)..\(.from)", .ahead ]
    | join("\t")' "$1" | sed 's/CompareMem_//g'
}

[ -n "$compare_only" ] || echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in 1 2; do
  if [ -n "$compare_only" ]; then
    crossovers "$work/run$run.json" > "$work/run$run.tsv"
    continue
  fi
  start=$(date +%s.%N)
  "$program" "${routines[@]}" --json "$@" > "$work/run$run.json" 2> "$work/run$run.err" ||
    { cat "$work/run$run.err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" -v n="$run" 'BEGIN { printf "run %d: %.0f s\n", n, b - a }'
  crossovers "$work/run$run.json" > "$work/run$run.tsv"
  [ -z "${PROFILE_KEEP:-}" ] || cp "$work/run$run.json" "$PROFILE_KEEP/run$run.json"
done
[ -n "$compare_only" ] || echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# A crossover matches one of the other run for the same case and pair, with
# the same routine ahead, whose stretch lies at most one grid step away.
awk -F'\t' '
  FNR == 1 { run++ }
  { n = ++count[run]; key[run, n] = $1 " " $2 " " $5; split($3, ends, /\.\./)
    low[run, n] = ends[1]; high[run, n] = ends[2]; lengths[run, n] = $4 }
  END {
    worst = 0; unmatched = 0
    for (r = 1; r <= 2; r++) {
      o = 3 - r
      for (i = 1; i <= count[r]; i++) {
        best = -1
        for (j = 1; j <= count[o]; j++) {
          if (key[o, j] != key[r, i]) continue
          # The gap between the two stretches, 0 when they overlap.
          d = 0
          if (low[o, j] > high[r, i]) d = low[o, j] - high[r, i]
          if (low[r, i] > high[o, j]) d = low[r, i] - high[o, j]
          if (best < 0 || d < best) best = d
        }
        if (best < 0 || best > 1) {
          unmatched++
          printf "run %d only: %-60s lengths %s\n", r, key[r, i] " ahead", lengths[r, i]
        } else if (r == 1) {
          printf "both:       %-60s lengths %s, %d grid steps apart\n", key[r, i] " ahead", lengths[r, i], best
          if (best > worst) worst = best
        }
      }
    }
    printf "crossovers: %d in run 1, %d in run 2; largest gap of a matched one: %d grid steps; without partner: %d\n",
           count[1], count[2], worst, unmatched
    exit unmatched > 0
  }' "$work/run1.tsv" "$work/run2.tsv"
