#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times tessarine-cpu as a user calls it: the mean wall time of one call over
# 20 calls each of the plain description, --json, a recorded dump, --dump,
# and one call with --clock (which measures the clock rate for 0.75 s).
#
# Usage: tests/bench/cpu-tool-calls.sh [path/to/tessarine-cpu]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-$root/build/app/tessarine-cpu}"
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
# A published dump of 24 processors, from the shared data beside the checkout.
dump="${TESSARINE_SHARED:-$root/../shared}/cpuid-dumps/GenuineIntel0090672_AlderLake_01_LC_BC_CPUID.txt"
[ -f "$dump" ] || { echo "no published dump at $dump (set TESSARINE_SHARED)" >&2; exit 2; }
calls=20

# Mean milliseconds of one call over $calls calls of "$program $@".
mean_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$calls"); do "$program" "$@" > /dev/null; done
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" -v n="$calls" 'BEGIN { printf "%.1f", (b - a) / n / 1e6 }'
}

printf '%-28s %8s ms\n' "this machine" "$(mean_ms)"
printf '%-28s %8s ms\n' "--json" "$(mean_ms --json)"
printf '%-28s %8s ms\n' "a dump of 24 processors" "$(mean_ms "$dump")"
printf '%-28s %8s ms\n' "--dump" "$(mean_ms --dump)"
calls=1
printf '%-28s %8s ms\n' "--clock (one call)" "$(mean_ms --clock)"
