#!/usr/bin/env bash
# Makes docs/window.png: the real main window under Xvfb, after a Validate and
# a Benchmark of the last candidate of the list (or of the index given).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh build test
scripts/build.sh
mkdir -p docs
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -dpi 96" \
  build/tests/ui/tessarine_screenshot docs/window.png "$@"
echo "docs/window.png"
