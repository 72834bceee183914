#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs tessarine-cpu on every dump of the public CPUID corpora beside the
# checkout (../shared/cpuid-corpora, ../shared/cpuid-dumps, or $TESSARINE_SHARED) and prints, per
# collection, how many it read and how many it refused, the slowest call and
# the median time of one call. The hypervisor profiles and the feature
# library's tests are source files: their leaves (extracted to JSON) are
# written as published dumps first. Read means the program described the
# dump (status 0); whether rightly, the corpus tests check
# (tests/sysinfo/PublicCorporaTest.cpp).
#
# Usage: tests/bench/cpuid-corpora.sh [path/to/tessarine-cpu] [--refused]
#   --refused   list every refused dump with the program's message
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$root/build/app/tessarine-cpu"
list_refused=0
for argument in "$@"; do
  case "$argument" in
    --refused) list_refused=1 ;;
    *) program="$argument" ;;
  esac
done
[ -x "$program" ] || { echo "no program at $program; build first (scripts/build.sh)" >&2; exit 2; }
# TESSARINE_SHARED names the folder for a checkout that has none beside it.
shared="${TESSARINE_SHARED:-$root/../shared}"
corpora="$shared/cpuid-corpora"
[ -d "$corpora" ] || { echo "no corpora at $corpora: nothing to measure" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tar -xJf "$corpora/instlatx64.tar.xz" -C "$work"
tar -xJf "$corpora/public-corpora.tar.xz" -C "$work"
mkdir -p "$work/hwloc"
for machine in "$work"/corpus/hwloc/*.tar.bz2; do tar -xjf "$machine" -C "$work/hwloc"; done

# The leaves of each case as a published dump, one file per case.
for collection in vbox cpu_features; do
  mkdir -p "$work/$collection"
  count=$(jq length "$work/corpus/$collection.cases.json")
  for ((index = 0; index < count; ++index)); do
    jq -r --argjson i "$index" '.[$i].leaves[] |
      map(tostring) | join(" ")' "$work/corpus/$collection.cases.json" |
      while read -r leaf sub eax ebx ecx edx; do
        printf 'CPUID %08X: %08X-%08X-%08X-%08X [SL %02X]\n' "$leaf" "$eax" "$ebx" "$ecx" "$edx" "$sub"
      done > "$work/$collection/$index.txt"
  done
done

# Runs the program on each path read from standard input; prints
# "read refused slowest_ms median_ms" and lists the refused ones on request.
measure() {
  local name="$1" read=0 refused=0 times="$work/times"
  : > "$times"
  while IFS= read -r dump; do
    local start end status=0
    start=$(date +%s%N)
    "$program" --json "$dump" > "$work/out" 2> "$work/err" || status=$?
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >> "$times"
    if [ "$status" -eq 0 ]; then
      read=$((read + 1))
    else
      refused=$((refused + 1))
      [ "$list_refused" -eq 0 ] || echo "  refused: $(head -c 300 "$work/err")"
    fi
  done
  sort -n "$times" | awk -v name="$name" -v r="$read" -v f="$refused" '
    { t[NR] = $1 } END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%-34s %5d read %5d refused   slowest %6.1f ms   median %5.1f ms\n",
             name, r, f, t[NR] / 1000, median / 1000 }'
}

find "$work/dumps" -type f | sort | measure "instlatx64 (published text)"
find "$work/corpus/libcpuid" -name '*.test' | sort | measure "libcpuid tests"
find "$work/hwloc" -mindepth 1 -maxdepth 1 -type d | sort | measure "hwloc machines (folders)"
find "$work/vbox" -type f | sort | measure "VirtualBox profiles (leaves)"
find "$work/cpu_features" -type f | sort | measure "cpu_features tests (leaves)"
find "$work/corpus/local" -name '*.txt' | sort | measure "this machine's captures"
[ -d "$shared/cpuid-dumps" ] && find "$shared/cpuid-dumps" -type f | sort | measure "cpuid-dumps"
uptime
