#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The longest time the main window leaves its events unhandled during
# Validate All and Benchmark All, on a machine loaded with busy loops: twice
# as many as it has processors (LOAD_FACTOR changes that), each bounded to
# the script's run. A 10 ms timer in the window stands for the window
# manager's ping and a screen reader's calls (tessarine_responsiveness).
# Runs offscreen; build first (scripts/build.sh).
#
# Usage: tests/bench/window-responsiveness.sh [VALIDATE-COUNT [BENCHMARK-COUNT]]
# The counts shorten the candidate list (default: all 101 for Validate All,
# 8 for Benchmark All, which takes seconds per candidate).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
driver="${DRIVER:-$root/build/tests/ui/tessarine_responsiveness}"
[ -x "$driver" ] || { echo "no driver at $driver; build first (scripts/build.sh)" >&2; exit 2; }
validate_count="${1:-101}"
benchmark_count="${2:-8}"
processors=$(nproc)
loops=$((processors * ${LOAD_FACTOR:-2}))
limit="${LOAD_SECONDS:-1800}"

busy=()
stop_load() {
  for pid in "${busy[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
}
trap stop_load EXIT
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $processors processors"
for _ in $(seq "$loops"); do
  # A busy loop of its own that ends by itself after $limit seconds.
  bash -c 'end=$((SECONDS + $1)); while [ $SECONDS -lt $end ]; do :; done' busy "$limit" &
  busy+=($!)
done
echo "$loops busy loops started; waiting 60 s for the load average to follow"
sleep "${LOAD_WARMUP:-60}"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$driver" ValidateAllButton "$validate_count"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$driver" BenchmarkAllButton "$benchmark_count"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
