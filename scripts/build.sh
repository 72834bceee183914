#!/usr/bin/env bash
# Configures and builds the Release build in build/ (the release preset):
# everything, or only the targets given (scripts/build.sh tessarine).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -Wno-dev
cmake --build --preset release --parallel "$(nproc)" ${1:+--target "$@"}
