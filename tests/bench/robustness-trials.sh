#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the programs on hostile input, as a user who wants to break them
# would, and prints one line per trial: exit status, wall time, peak memory
# (GNU time) and the last line of standard error. The user's routines are
# the test fixtures (tests/tools/check/fixtures), so build everything first
# (scripts/build.sh). Each routine trial runs the ABI check and the
# validation first: seconds on a quiet machine, a minute on a loaded one.
#
# Usage: tests/bench/robustness-trials.sh [build folder]
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
app="$build/app"
fixtures="$build/tests/tools/check"
[ -x "$app/tessarine-rank" ] || { echo "no programs in $app; build first (scripts/build.sh)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# trial NAME COMMAND...: runs COMMAND with standard output to out.txt.
trial() {
  local name="$1"
  shift
  /usr/bin/time -f '%x %e %M' -o time.txt "$@" > out.txt 2> err.txt
  # GNU time puts "Command exited with non-zero status N" first.
  read -r status seconds kilobytes < <(tail -n 1 time.txt)
  printf '%-34s status %-3s %6.1f s %7d KB  out %8d B  %s\n' "$name" "$status" "$seconds" "$kilobytes" \
    "$(wc -c < out.txt)" "$(grep -v '^Command' err.txt | tail -n 1 | cut -c1-150)"
}

timed="$fixtures/libcheck_fixture_MisbehavesWhenTimed.so"
for program in rank profile; do
  case $program in
    rank) args=(--rounds 2 --json) ;;
    profile) args=(CompareMemRTL --lengths 8 --align 0/0 --diff none --rounds 3 --json) ;;
  esac
  for symbol in LoopsWhenTimed ExitsWhenTimed AbortsWhenTimed PrintsWhenTimed ClosesStandardOutputWhenTimed \
                StopsWhenTimed ForksASpinnerWhenTimed AllocatesWhenTimed; do
    timeout=300
    [ $symbol = LoopsWhenTimed ] && timeout=150
    # An address-space limit, so that the allocating routine fails soon.
    trial "$program $symbol" bash -c "ulimit -v 4194304; exec \"\$@\"" _ "$app/tessarine-$program" "${args[@]}" \
      --timeout $timeout --routine "$timed:$symbol"
  done
  trial "$program constructor loops" "$app/tessarine-$program" "${args[@]}" --timeout 5 \
    --routine "$fixtures/libcheck_fixture_LoopsInConstructor.so:NeverCalled"
  trial "$program constructor exits" "$app/tessarine-$program" "${args[@]}" \
    --routine "$fixtures/libcheck_fixture_ExitsInConstructor.so:NeverCalled"
done

trial "check slow routine" "$app/tessarine-check" "$fixtures/libcheck_fixture_Lingers.so" \
  TakesTwentyMillisecondsACall --timeout 2 --validate-only
trial "check stops itself" "$app/tessarine-check" "$fixtures/libcheck_fixture_Lingers.so" StopsItself --validate-only
trial "check forks a spinner" "$app/tessarine-check" "$fixtures/libcheck_fixture_Lingers.so" ForksASpinner \
  --validate-only
trial "check --json, no library" "$app/tessarine-check" ./no-such.so f --json

trial "tessarine -platform nosuch -V" "$app/tessarine" -platform nosuch -V
