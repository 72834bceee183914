#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the Debian package from clean clones of the current commit,
# in two folders of different names, one after the other (so at two times,
# with files of different ages), then their checksums side by side: the
# same sha256 for the package and for its -dbgsym package, or the differing
# files named (diffoscope, where installed, shows where they differ).
#   DEBFULLNAME=... DEBEMAIL=... tests/packaging/reproducible-package.sh [WORK]
# Takes two package builds' time (about three minutes on 15 busy cores).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(realpath -m "${1:-$(mktemp -d)}")
: "${DEBFULLNAME:?set DEBFULLNAME and DEBEMAIL, as for scripts/package.sh}"
: "${DEBEMAIL:?set DEBFULLNAME and DEBEMAIL, as for scripts/package.sh}"
mkdir -p "$work"

build() {
  local folder=$1
  rm -rf "$folder"
  git clone --quiet --no-hardlinks "$top" "$folder/tessarine"
  (cd "$folder/tessarine" && git checkout --quiet "$(git -C "$top" rev-parse HEAD)")
  "$folder/tessarine/scripts/package.sh" "$folder/out" > "$folder/build.log" 2>&1 ||
    { echo "the build in $folder failed; see $folder/build.log" >&2; exit 1; }
}

build "$work/first"
sleep 2
build "$work/a-second-folder-of-another-name"

status=0
for name in $(cd "$work/first/out" && ls ./*.deb); do
  name=${name#./}
  first=$(sha256sum < "$work/first/out/$name" | cut -d' ' -f1)
  second=$(sha256sum < "$work/a-second-folder-of-another-name/out/$name" | cut -d' ' -f1)
  if [ "$first" = "$second" ]; then
    echo "same      $first  $name"
  else
    echo "DIFFERENT $first $second  $name"
    status=1
  fi
done
exit $status
