#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times a batch Validate All (-V) with one worker and with one per usable
# processor, and prints both wall times and their ratio. The one-worker run is
# the same program held to a single processor (taskset), so it validates one
# candidate at a time. Takes several minutes; run it on an otherwise quiet
# machine and after a build (scripts/build.sh).
#
# Usage: tests/bench/validate-all-workers.sh [path/to/tessarine]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-$root/build/app/tessarine}"
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
command -v taskset > /dev/null || { echo "taskset is missing (package util-linux)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Wall seconds of one -V run in its own empty folder; $@ goes before the program.
run_seconds() {
  local folder
  folder="$(mktemp -d -p "$work")"
  local start end
  start=$(date +%s.%N)
  (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$program" -V > /dev/null 2>&1)
  end=$(date +%s.%N)
  grep -q . "$folder"/CompareMem_*_Validation_*.txt || { echo "no validation file written" >&2; exit 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }'
}

processors=$(nproc)
first=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
all=$(run_seconds)
printf 'Validate All, %d workers: %7.1f s\n' "$processors" "$all"
one=$(run_seconds taskset -c "$first")
printf 'Validate All, 1 worker:   %7.1f s\n' "$one"
awk -v n="$processors" -v one="$one" -v all="$all" 'BEGIN { printf "ratio 1 worker / %d workers: %.1f\n", n, one / all }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
