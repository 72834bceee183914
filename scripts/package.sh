#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package with dpkg-buildpackage and debhelper
# (debian/rules) and puts it, with its -dbgsym package, .buildinfo and
# .changes, into OUTPUT (default: build-deb/ in the top folder).
#   DEBFULLNAME="Your Name" DEBEMAIL=you@example.org scripts/package.sh [OUTPUT]
# The maintainer is the one building: DEBFULLNAME and DEBEMAIL, as the
# Debian tools take them; the package names no address of its own. Writes
# debian/control and debian/changelog (from debian/control.in and NEWS) first.
# SOURCE_DATE_EPOCH is the last commit's time where the tree is a git
# checkout, else the newest NEWS entry's date: two builds of one commit give
# the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
output=$(realpath -m "${1:-build-deb}")

if [ -z "${DEBFULLNAME:-}" ] || [ -z "${DEBEMAIL:-}" ]; then
  echo "package.sh: set DEBFULLNAME and DEBEMAIL to the maintainer's name and e-mail address" >&2
  exit 2
fi
case "$DEBEMAIL" in
  *@*.*) ;;
  *) echo "package.sh: DEBEMAIL \"$DEBEMAIL\" is no e-mail address" >&2; exit 2 ;;
esac
maintainer="$DEBFULLNAME <$DEBEMAIL>"

if [ -z "${SOURCE_DATE_EPOCH:-}" ] && [ -e "$top/.git" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct)
fi

# NEWS: "VERSION  YYYY-MM-DD" lines open the entries, "  * ..." lines and
# their indented continuations are the changes.
awk -v maintainer="$maintainer" '
  function close_entry() { if (open) printf "\n -- %s  %s\n", maintainer, date; open = 0 }
  /^[0-9]+(\.[0-9]+)+  [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/ {
    close_entry()
    if (entries++) print ""
    split($0, field, "  ")
    command = "date -u -R -d " field[2]
    command | getline date
    close(command)
    printf "tessarine (%s) unstable; urgency=medium\n\n", field[1]
    open = 1
    next
  }
  open && /^  / { print }
  END { close_entry() }
' NEWS > debian/changelog
if [ ! -s debian/changelog ]; then
  echo "package.sh: NEWS has no entry" >&2
  exit 2
fi
sed "s|@MAINTAINER@|$maintainer|" debian/control.in > debian/control
: "${SOURCE_DATE_EPOCH:=$(date -u -d "$(sed -n '1,/^ -- /s/^ -- .*  //p' debian/changelog)" +%s)}"
export SOURCE_DATE_EPOCH

version=$(dpkg-parsechangelog -S Version)
# dpkg-buildpackage writes its files beside the source tree.
parent=$(dirname "$top")
dpkg-buildpackage -us -uc -b "-j$(nproc)"
mkdir -p "$output"
for file in "$parent"/tessarine_"$version"_amd64.{deb,buildinfo,changes} \
            "$parent"/tessarine-dbgsym_"$version"_amd64.deb; do
  [ -e "$file" ] && mv -f "$file" "$output"/
done
echo "Package: $output/tessarine_${version}_amd64.deb"
