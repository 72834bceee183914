#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The measured code of a build folder, as fingerprints to compare between two
# builds (say with and without the distribution's hardening flags):
#   tests/bench/measured-code.sh BUILD > a.txt; ... BUILD2 > b.txt; diff a.txt b.txt
# Measured code: the candidates' library and the timed loops
# (benchmark_workloads, profile_loop). Prints per object file the sha256 of
# its disassembly with raw bytes and relocations, and per program that links
# them the position of every measured symbol mod 64 and the sha256 of the
# linked bytes from each measured symbol to the next symbol.
set -euo pipefail
build=$(realpath "${1:?usage: measured-code.sh BUILD_FOLDER}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shopt -s nullglob
objects=()
(cd "$work" && ar x "$build/candidates/libcandidates.a")
for object in "$work"/*.o; do objects+=("$object"); done
objects+=("$build"/harness/CMakeFiles/benchmark_workloads.dir/*.o)
objects+=("$build"/tools/profile/CMakeFiles/profile_loop.dir/*.o)

for object in "${objects[@]}"; do
  sum=$(objdump -d -r "$object" | tail -n +4 | sha256sum | cut -c1-16)
  echo "object $(basename "$object") $sum"
done

# Global and local code symbols the measured objects define.
nm --defined-only "${objects[@]}" 2>/dev/null | awk '$2 ~ /^[Tt]$/ {print $3}' | sort -u > "$work/symbols"

for program in tessarine tessarine-rank tessarine-profile tessarine-check; do
  file="$build/app/$program"
  [ -x "$file" ] || continue
  read -r text_address text_offset < <(readelf -SW "$file" |
    awk '$2 == ".text" {print $4, $5} $3 == ".text" {print $5, $6}')
  nm -n --defined-only "$file" | awk '{print $1, $3}' > "$work/all"
  # Each measured symbol's span: up to the next symbol at a higher address.
  awk -v symbols="$work/symbols" 'BEGIN {while ((getline s < symbols) > 0) measured[s] = 1}
    {address[NR] = $1; name[NR] = $2}
    END {for (n = 1; n <= NR; n++) if (name[n] in measured) {
      m = n + 1; while (m <= NR && address[m] == address[n]) m++
      if (m <= NR) print name[n], address[n], address[m]}}' "$work/all" > "$work/spans"
  count=0
  : > "$work/bytes"
  while read -r name from to; do
    start=$((16#$from - 16#$text_address + 16#$text_offset))
    length=$((16#$to - 16#$from))
    echo "placement $program $name $((16#$from % 64))"
    dd if="$file" iflag=skip_bytes,count_bytes skip="$start" count="$length" bs=64K \
       status=none >> "$work/bytes"
    count=$((count + 1))
  done < "$work/spans"
  echo "linked $program $count symbols $(sha256sum < "$work/bytes" | cut -c1-16)"
done
