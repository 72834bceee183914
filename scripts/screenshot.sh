#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/window.png: the real main window under Xvfb, after a Validate and
# a Benchmark of the last candidate of the list (or of the index given).
# The arguments go to the screenshot tool (--start-up, --dark, --spread,
# --placed, an index); OUTPUT names another picture, SCREEN another screen:
#   OUTPUT=docs/window-scale2.png SCREEN=1920x1080x24 QT_SCALE_FACTOR=2 scripts/screenshot.sh --start-up --placed
set -euo pipefail
cd "$(dirname "$0")/.."
output="${OUTPUT:-docs/window.png}"
scripts/install-dependencies.sh build test
scripts/build.sh
mkdir -p "$(dirname "$output")"
xvfb-run --auto-servernum --server-args="-screen 0 ${SCREEN:-1280x800x24} -dpi 96" \
  build/tests/ui/tessarine_screenshot "$output" "$@"
echo "$output"
