#!/usr/bin/env bash
# Runs tessarine-profile twice over the default grid for the reference,
# CompareMem_TRV_SSE2_11_a and CompareMem_GDX_IA32_1_a, and checks that the
# two runs agree on the crossovers: every change of the fastest routine (or
# tied group) that one run finds, the other finds between the same routines
# within one grid step. Prints each run's time, the crossovers of both, and
# the largest distance; exits 1 when a crossover has no partner. Takes a few
# minutes; run it after a build (scripts/build.sh). Needs jq.
#
# Usage: tests/bench/profile-crossovers.sh [path/to/tessarine-profile] [extra options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-$root/build/app/tessarine-profile}"
shift || true
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
command -v jq > /dev/null || { echo "jq is missing (scripts/install-dependencies.sh installs it)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
routines=(CompareMemRTL CompareMem_TRV_SSE2_11_a CompareMem_GDX_IA32_1_a)

# One line per crossover: case, grid index, lengths, from>to (short names).
crossovers() {
  jq -r '
    (.grid.lengths | to_entries | map({key: (.value | tostring), value: .key}) | from_entries) as $index
    | .crossovers[] | . as $case | .ranges as $r
    | range(1; $r | length) as $i
    | [ "\($case.offsets)/\($case.difference)",
        ($index[$r[$i].from | tostring] | tostring),
        "\($r[$i - 1].to)|\($r[$i].from)",
        (($r[$i - 1].fastest | join("=")) + ">" + ($r[$i].fastest | join("="))) ]
    | join("\t")' "$1" | sed 's/CompareMem_//g'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in 1 2; do
  start=$(date +%s.%N)
  "$program" "${routines[@]}" --json "$@" > "$work/run$run.json" 2> "$work/run$run.err" ||
    { cat "$work/run$run.err" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" -v n="$run" 'BEGIN { printf "run %d: %.0f s\n", n, b - a }'
  crossovers "$work/run$run.json" > "$work/run$run.tsv"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

# A crossover matches one of the other run in the same case, at most one
# grid step away, where the routines that lose the lead and those that take
# it overlap with the other's (a tie in one run may be one routine in the
# other).
awk -F'\t' '
  function overlap(a, b,    x, y, i, j, nx, ny) {
    nx = split(a, x, "="); ny = split(b, y, "=")
    for (i = 1; i <= nx; i++) for (j = 1; j <= ny; j++) if (x[i] == y[j]) return 1
    return 0
  }
  function matches(a, b,    p, q) {
    split(a, p, ">"); split(b, q, ">")
    return overlap(p[1], q[1]) && overlap(p[2], q[2])
  }
  FNR == 1 { run++ }
  { n = ++count[run]; place[run, n] = $1; at[run, n] = $2; lengths[run, n] = $3; change[run, n] = $4 }
  END {
    worst = 0; unmatched = 0
    for (r = 1; r <= 2; r++) {
      o = 3 - r
      for (i = 1; i <= count[r]; i++) {
        best = -1
        for (j = 1; j <= count[o]; j++) {
          if (place[o, j] != place[r, i] || !matches(change[r, i], change[o, j])) continue
          d = at[r, i] - at[o, j]; if (d < 0) d = -d
          if (best < 0 || d < best) best = d
        }
        if (best < 0 || best > 1) {
          unmatched++
          printf "run %d only: %-12s %-44s between %s\n", r, place[r, i], change[r, i], lengths[r, i]
        } else if (r == 1) {
          printf "both:       %-12s %-44s between %s, %d grid steps apart\n", place[r, i], change[r, i], lengths[r, i], best
          if (best > worst) worst = best
        }
      }
    }
    printf "crossovers: %d in run 1, %d in run 2; largest distance of a matched one: %d grid steps; without partner: %d\n",
           count[1], count[2], worst, unmatched
    exit unmatched > 0
  }' "$work/run1.tsv" "$work/run2.tsv"
