#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tool's main job.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
scripts/build.sh
build/app/tessarine "$@"
