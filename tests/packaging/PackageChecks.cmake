# SPDX-License-Identifier: MIT
# Builds the Debian package as a maintainer does (scripts/package.sh, that is
# dpkg-buildpackage with debhelper) from a copy of the source tree SOURCE in
# WORK, and checks what a user gets: lintian finds no error and no warning,
# hardening-check passes every program, the dependencies dpkg-shlibdeps
# found, every program of PROGRAMS with its manual page (OPTIONS, one EXIT
# STATUS, SEE ALSO naming the others) and completion, each installed
# program's --version ("name VERSION"), the copyright file, the changelog,
# the desktop entry and the icons. Then installs an older package with one
# more file and this one over it into a dpkg root of its own: nothing of the
# older one stays.
cmake_minimum_required(VERSION 3.25)
function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()
function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    fail("${command}: status ${status}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(source "${WORK}/tessarine")
file(MAKE_DIRECTORY "${source}")
# The tree as committed or about to be: tracked and new files, no build
# folders.
execute_process(COMMAND git -C "${SOURCE}" ls-files -z --cached --others --exclude-standard
                COMMAND tar -C "${SOURCE}" --null --files-from=- --ignore-failed-read -cf -
                COMMAND tar -xf - -C "${source}"
                RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
if(NOT statuses STREQUAL "0;0;0")
  fail("could not copy the source tree (${statuses}): ${errors}")
endif()

# A maintainer for this build only; the package names no address of its own.
set(ENV{DEBFULLNAME} "Tessarine package test")
set(ENV{DEBEMAIL} "package-test@tessarine.invalid")
unset(ENV{SOURCE_DATE_EPOCH})
unset(ENV{MAKEFLAGS})
unset(ENV{DESTDIR})
set(output "${WORK}/out")
execute_process(COMMAND "${source}/scripts/package.sh" "${output}"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
set(package "${output}/tessarine_${PACKAGE_VERSION}_amd64.deb")
if(NOT status EQUAL 0 OR NOT EXISTS "${package}")
  fail("scripts/package.sh made no package (${status}):\n${out}")
endif()
if(NOT EXISTS "${output}/tessarine-dbgsym_${PACKAGE_VERSION}_amd64.deb")
  fail("no -dbgsym package beside the package")
endif()

# lintian as a maintainer runs it: every tag shown; errors and warnings fail.
execute_process(COMMAND lintian -EvIL +pedantic --tag-display-limit 0
                        "${output}/tessarine_${PACKAGE_VERSION}_amd64.changes"
                OUTPUT_VARIABLE lintian ERROR_VARIABLE lintian_errors RESULT_VARIABLE status)
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" bad "${lintian}")
if(bad OR NOT status EQUAL 0)
  fail("lintian (${status}):\n${lintian}${lintian_errors}")
endif()

execute_process(COMMAND dpkg-deb --field "${package}" Depends OUTPUT_VARIABLE depends RESULT_VARIABLE status)
foreach(library libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6)
  string(FIND ", ${depends}" ", ${library} (>= " found)
  if(found EQUAL -1)
    fail("the package's dependencies lack ${library}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb --field "${package}" Recommends Description OUTPUT_VARIABLE fields)
if(NOT fields MATCHES "Recommends: [^\n]*bash-completion")
  fail("the package does not recommend bash-completion: ${fields}")
endif()
string(REGEX REPLACE "\n +" " " description "${fields}")
if(NOT description MATCHES "${PACKAGE_VERSION}, is the file version of Tessarine ${VERSION}")
  fail("the description does not say that ${PACKAGE_VERSION} is the file version of ${VERSION}: ${fields}")
endif()

set(root "${WORK}/root")
run(dpkg -x "${package}" "${root}")

# Without a display, as on a server: --version needs none.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
foreach(program IN LISTS PROGRAMS)
  foreach(file usr/bin/${program} usr/share/man/man1/${program}.1.gz
               usr/share/bash-completion/completions/${program})
    if(NOT EXISTS "${root}/${file}")
      fail("the package has no ${file}")
    endif()
  endforeach()
  execute_process(COMMAND "${root}/usr/bin/${program}" --version
                  OUTPUT_VARIABLE version ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT version STREQUAL "${program} ${VERSION}\n" OR errors)
    fail("installed ${program} --version: status ${status}, \"${version}\", \"${errors}\"; "
         "expected \"${program} ${VERSION}\"")
  endif()
  # Every feature but control-flow protection, which would take an endbr64 at
  # every candidate's entry (debian/rules).
  execute_process(COMMAND hardening-check --nocfprotection "${root}/usr/bin/${program}"
                  OUTPUT_VARIABLE hardening RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("hardening-check ${program} (${status}):\n${hardening}")
  endif()

  # The manual page: its options, its exit statuses once, and the others.
  execute_process(COMMAND gzip -dc "${root}/usr/share/man/man1/${program}.1.gz" OUTPUT_VARIABLE page)
  string(REGEX MATCHALL "\n\\.S[HS] \"?(EXIT STATUS|Exit status:?)\"?\n" statuses "${page}")
  list(LENGTH statuses count)
  if(NOT page MATCHES "\n\\.SH OPTIONS\n" OR NOT count EQUAL 1 OR NOT page MATCHES "\n\\.SH \"EXIT STATUS\"\n")
    fail("the manual page of ${program} lacks OPTIONS or has not one EXIT STATUS section (${count})")
  endif()
  string(REGEX MATCH "\n\\.SH \"SEE ALSO\"\n[^S]*" see_also "${page}")
  foreach(other IN LISTS PROGRAMS)
    if(NOT other STREQUAL program AND NOT see_also MATCHES "\\.BR ${other} \\(1\\)")
      fail("the manual page of ${program} does not name ${other} under SEE ALSO:\n${see_also}")
    endif()
  endforeach()
  string(REGEX MATCH "\n\\.SH NAME\n[^\n]*" name "${page}")
  set(word benchmark)
  if(program STREQUAL "tessarine-cpu")
    set(word CPUID)
  elseif(program STREQUAL "tessarine-chart")
    set(word "benchmark result")
  endif()
  if(NOT name MATCHES "${word}")
    fail("the NAME line of ${program} does not say \"${word}\" for apropos: ${name}")
  endif()
endforeach()

foreach(file usr/share/applications/tessarine.desktop usr/share/icons/hicolor/32x32/apps/tessarine.png
             usr/share/icons/hicolor/48x48/apps/tessarine.png usr/share/icons/hicolor/256x256/apps/tessarine.png
             usr/share/icons/hicolor/scalable/apps/tessarine.svg usr/share/doc/tessarine/changelog.gz)
  if(NOT EXISTS "${root}/${file}")
    fail("the package has no ${file}")
  endif()
endforeach()
file(STRINGS "${root}/usr/share/doc/tessarine/copyright" copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/;.*License: Expat")
  fail("the copyright file is not machine-readable or names no Expat licence")
endif()

# The older package: this one, one version lower, with a file it dropped.
set(old "${WORK}/old")
run(dpkg-deb --raw-extract "${package}" "${old}")
file(WRITE "${old}/usr/share/tessarine/dropped.txt" "a file the newer package no longer has\n")
file(READ "${old}/DEBIAN/control" control)
string(REGEX REPLACE "\nVersion: [^\n]*" "\nVersion: 2.0.1.5" control "${control}")
file(WRITE "${old}/DEBIAN/control" "${control}")
file(REMOVE "${old}/DEBIAN/md5sums")
run(dpkg-deb --build "${old}" "${WORK}/old.deb")

# A dpkg database of its own; the libraries the package depends on are the
# machine's, not this root's.
set(system "${WORK}/system")
file(MAKE_DIRECTORY "${system}/var/lib/dpkg/info" "${system}/var/lib/dpkg/updates" "${system}/var/lib/dpkg/triggers")
file(TOUCH "${system}/var/lib/dpkg/status" "${system}/var/lib/dpkg/available")
set(dpkg dpkg --root=${system} --force-not-root --force-depends --log=/dev/null)
run(${dpkg} --install "${WORK}/old.deb")
if(NOT EXISTS "${system}/usr/share/tessarine/dropped.txt")
  fail("the older package did not install")
endif()
run(${dpkg} --install "${package}")
if(EXISTS "${system}/usr/share/tessarine")
  fail("installing over the older package left its dropped file behind")
endif()
execute_process(COMMAND dpkg-query --admindir=${system}/var/lib/dpkg -W -f=\${Version} tessarine
                OUTPUT_VARIABLE installed)
if(NOT installed STREQUAL "${PACKAGE_VERSION}")
  fail("after the upgrade dpkg has tessarine ${installed}, not ${PACKAGE_VERSION}")
endif()
file(REMOVE_RECURSE "${WORK}")
