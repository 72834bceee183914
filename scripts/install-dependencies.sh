#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need,
# when any of them is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake binutils
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl1-mesa-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libgtest-dev
  xvfb xauth fonts-dejavu-core fonts-dejavu-extra
  valgrind
  poppler-utils
  jq
  time
)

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
