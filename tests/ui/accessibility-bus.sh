#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs AccessibleTreeOverBus.py against the tool on an X server of its own,
# inside a session bus of its own (the accessibility bus starts on demand).
# Exit status 77 (skipped) with the reason where that cannot run here.
#   tests/ui/accessibility-bus.sh path/to/tessarine
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$(realpath "$1")"
for tool in xvfb-run dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  [ -x "$(command -v "$tool")" ] || {
    echo "skipped: $tool is missing (scripts/install-dependencies.sh test installs it)"
    exit 77
  }
done
/usr/bin/python3 -c 'import dbus' 2> /dev/null || {
  echo "skipped: python3-dbus is missing (scripts/install-dependencies.sh test installs it)"
  exit 77
}
# The tool writes nothing without a command, but runs in a folder of its own.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96" \
  dbus-run-session -- /usr/bin/python3 "$here/AccessibleTreeOverBus.py" "$program"
