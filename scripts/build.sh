#!/usr/bin/env bash
# Configures and builds the Release build in build/: everything, or only the
# targets given (scripts/build.sh tessarine).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -Wno-dev > /dev/null
cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
