#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tool's main job: validate
# every candidate and append the block to the validation result file, which
# lands in the folder this script is started from. Other switches can be
# given instead (see README.md); works without a display.
set -euo pipefail
start="$PWD"
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh
scripts/build.sh
program="$PWD/build/app/tessarine"
cd "$start"
if [ $# -eq 0 ]; then set -- -V; fi
exec "$program" "$@"
