#!/usr/bin/env bash
# Configures and builds the Release build in build/ (the release preset).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -Wno-dev > /dev/null
cmake --build --preset release --parallel "$(nproc)"
