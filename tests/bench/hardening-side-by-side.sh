#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The measured code of two builds, side by side: a plain one (scripts/build.sh)
# and one with the distribution's hardening flags (the Debian package's
# build folder, obj-x86_64-linux-gnu). First the fingerprints of the
# candidates' and timed loops' object code (tests/bench/measured-code.sh):
# the same bytes, or the differing objects named. Then the reference's
# Benchmark score: PAIRS runs of each build's tessarine-rank over the
# reference alone (ROUNDS rounds, one processor, one seed), alternated, the
# order swapped every pair; the median of each build's median totals and
# their ratio.
#   tests/bench/hardening-side-by-side.sh PLAIN_BUILD HARDENED_BUILD [PAIRS] [ROUNDS] [CPU]
set -euo pipefail
here=$(dirname "$0")
plain=${1:?usage: hardening-side-by-side.sh PLAIN_BUILD HARDENED_BUILD [PAIRS] [ROUNDS] [CPU]}
hardened=${2:?usage: hardening-side-by-side.sh PLAIN_BUILD HARDENED_BUILD [PAIRS] [ROUNDS] [CPU]}
pairs=${3:-10}
rounds=${4:-30}
cpu=${5:-$(($(nproc) - 1))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/measured-code.sh" "$plain" > "$work/plain.txt"
"$here/measured-code.sh" "$hardened" > "$work/hardened.txt"
objects=$(grep -c '^object ' "$work/plain.txt")
if diff <(grep '^object ' "$work/plain.txt") <(grep '^object ' "$work/hardened.txt") > "$work/objects.diff"; then
  echo "object code: the same bytes in all $objects measured objects"
else
  echo "object code: DIFFERENT"; cat "$work/objects.diff"
fi
for program in tessarine tessarine-rank tessarine-profile tessarine-check; do
  for modulus in 16 64; do
    same=$(join <(awk -v p="$program" -v m="$modulus" '$1 == "placement" && $2 == p {print $3, $4 % m}' "$work/plain.txt" | sort) \
                <(awk -v p="$program" -v m="$modulus" '$1 == "placement" && $2 == p {print $3, $4 % m}' "$work/hardened.txt" | sort) |
           awk '$2 == $3' | wc -l)
    total=$(awk -v p="$program" '$1 == "placement" && $2 == p' "$work/plain.txt" | wc -l)
    echo "$program: $same of $total measured symbols at the same position mod $modulus"
  done
done

score() {
  "$1/app/tessarine-rank" CompareMemRTL --rounds "$rounds" --cpu "$cpu" --seed 1 --json 2> /dev/null |
    jq '.routines[] | select(.name == "CompareMemRTL") | .total.median'
}
for ((pair = 0; pair < pairs; pair++)); do
  if ((pair % 2 == 0)); then
    score "$plain" >> "$work/plain.scores"; score "$hardened" >> "$work/hardened.scores"
  else
    score "$hardened" >> "$work/hardened.scores"; score "$plain" >> "$work/plain.scores"
  fi
done
median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
p=$(median "$work/plain.scores")
h=$(median "$work/hardened.scores")
echo "reference CompareMemRTL, median of $pairs runs of $rounds rounds on processor $cpu:"
echo "  plain     $p   (runs: $(tr '\n' ' ' < "$work/plain.scores"))"
echo "  hardened  $h   (runs: $(tr '\n' ' ' < "$work/hardened.scores"))"
awk -v p="$p" -v h="$h" 'BEGIN {printf "  hardened / plain = %.3f\n", h / p}'
