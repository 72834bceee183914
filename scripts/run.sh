#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing for the build, builds the programs of the product
# (tessarine and its companions; the tests are built by scripts/test.sh), and
# runs the tool's main job: validate every candidate and append the block to
# the validation result file, which lands in the folder this script is
# started from. Other switches can be given instead (see README.md); works
# without a display.
set -euo pipefail
start="$PWD"
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh build
scripts/build.sh --programs
program="$PWD/build/app/tessarine"
# The reference and four copies of each algorithm in the list.
candidates=$((1 + 4 * $(grep -c '^ALGORITHM(' candidates/AlgorithmList.def)))
cd "$start"
if [ $# -eq 0 ]; then set -- -V; fi

# Seconds of a run on the machine the tool is developed on (AMD EPYC,
# bogomips 4890, otherwise idle), scaled by this processor's bogomips; a
# validation runs on every processor the tool may use, a benchmark on one.
about_here() {
  awk -v seconds="$1" -v workers="$2" '/^bogomips/ { speed = $3; exit }
    END { if (!speed) speed = 4890; s = seconds / workers * 4890 / speed; if (s < 30) s = 30
          if (s < 90) printf "about %d seconds", s; else printf "about %d minutes", s / 60 + 0.5 }' /proc/cpuinfo
}
kind=""
for argument in "$@"; do
  case "$argument" in
    -[Bb] | /[Bb]) kind=benchmark ;;
    -[Vv] | /[Vv]) [ "$kind" = benchmark ] || kind=validation ;;
  esac
done
case "$kind" in
  validation) echo "Validating all $candidates candidates into the validation result file in $start;" \
    "$(about_here 450 "$(nproc)") here, longer while the machine is busy." ;;
  benchmark) echo "Benchmarking all $candidates candidates into the benchmark result file in $start;" \
    "$(about_here 270 1) here, longer while the machine is busy." ;;
esac
exec "$program" "$@"
