#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the Release build in build/ (the release preset):
# everything, or only the targets given (scripts/build.sh tessarine).
#   scripts/build.sh --programs   the programs of the product only; a build
#                                 folder made here first leaves the tests out
#                                 (they need the test set of packages)
set -euo pipefail
cd "$(dirname "$0")/.."
testing=ON
if [ "${1:-}" = --programs ]; then
  shift
  set -- programs "$@"
  # A folder that has the tests keeps them; a new one goes without.
  grep -qs '^BUILD_TESTING:BOOL=ON' build/CMakeCache.txt || testing=OFF
fi
# A folder configured by another generator (an older checkout's Makefiles)
# is configured afresh: the presets use Ninja.
fresh=()
if [ -f build/CMakeCache.txt ] && ! grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
  fresh=(--fresh)
fi
cmake --preset release -Wno-dev "${fresh[@]}" -DBUILD_TESTING="$testing"
cmake --build --preset release --parallel "$(nproc)" ${1:+--target "$@"}
