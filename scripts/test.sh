#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh build test
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
