#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of the sets named (build, test), when any of
# them is missing: scripts/install-dependencies.sh build test. Without a set
# named it installs both. Runs apt-get as root, or through sudo.
#   build: what building and running the programs needs, the manual pages
#          (help2man) and the Debian package (dpkg-dev, debhelper) included
#   test:  GoogleTest, valgrind, Xvfb, poppler and jq for the tests, the
#          screenshots and the bench scripts, desktop-file-utils for the
#          desktop entry's check, the accessibility bus (at-spi2-core, a
#          session bus, python3-dbus) for the window's screen-reader test,
#          git, lintian and devscripts' hardening-check for the package's
#          checks, tar with xz and bzip2 to unpack the public CPUID corpora
set -euo pipefail

build=(
  build-essential cmake ninja-build binutils dpkg-dev debhelper help2man
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl1-mesa-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  fonts-dejavu-core
)
test=(
  libgtest-dev
  xvfb xauth fonts-dejavu-extra
  valgrind
  poppler-utils
  desktop-file-utils
  at-spi2-core dbus-daemon dbus-session-bus-common python3-dbus
  git lintian devscripts
  jq
  time
  tar xz-utils bzip2
)

[ $# -gt 0 ] || set -- build test
packages=()
for set in "$@"; do
  case "$set" in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    *) echo "install-dependencies.sh: unknown set \"$set\"; the sets are build and test" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
