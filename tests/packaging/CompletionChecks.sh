#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion as a shell uses it: options, the values an option
# takes, and the arguments, for the programs of the build.
#   CompletionChecks.sh COMPLETION_FILE
set -u
source "$1" || exit 1
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch results.csv CompareMem_2.0.1_Benchmark_Test.txt libmine.so || exit 1
failures=0

# expect "words typed" "replies expected"; the last word is being completed.
expect() {
  local -a words
  read -ra words <<<"$1"
  [[ $1 == *" " ]] && words+=("")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  _tessarine_complete "${words[0]}"
  local got="${COMPREPLY[*]}"
  if [[ $got != "$2" ]]; then
    echo "completing \"$1\": got \"$got\", expected \"$2\""
    failures=$((failures + 1))
  fi
}

expect "tessarine -" "-C -V -B -h --help --version"
expect "tessarine " ""
expect "tessarine-chart --f" "--format"
expect "tessarine-chart --format " "csv json"
expect "tessarine-chart --format j" "json"
expect "tessarine-chart --block " ""
expect "tessarine-chart -o res" "results.csv"
expect "tessarine-chart --block 2 CompareMem_" "CompareMem_2.0.1_Benchmark_Test.txt"
expect "tessarine-check --re" "--repeat"
expect "tessarine-check ./lib" "./libmine.so"
expect "/usr/bin/tessarine-check --json --v" "--validate-only --version"
for program in $_tessarine_candidate_programs; do
  expect "$program CompareMem_TRV_SSE2_12_" "CompareMem_TRV_SSE2_12_a CompareMem_TRV_SSE2_12_b CompareMem_TRV_SSE2_12_c CompareMem_TRV_SSE2_12_d"
done
[[ $(complete -p tessarine-chart) == *"_tessarine_complete"* ]] || { echo "no completion for tessarine-chart"; failures=$((failures + 1)); }

echo "$failures failed"
[[ $failures -eq 0 ]]
