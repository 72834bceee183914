#!/usr/bin/env bash
# Configures and builds the Release build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -Wno-dev > /dev/null
cmake --build build --parallel "$(nproc)"
