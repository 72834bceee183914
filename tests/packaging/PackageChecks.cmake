# SPDX-License-Identifier: MIT
# Builds the .deb from the build folder BUILD (cpack, as the package target
# does), unpacks it into a temporary root with dpkg -x, and checks what a
# user gets: dependencies found by dpkg-shlibdeps, every program of PROGRAMS
# with its manual page and completion, each installed program's --version
# ("name VERSION"), the desktop entry and the icons. Then installs an older
# package with one more file and this one over it into a dpkg root of its
# own: nothing of the older one stays.
function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND cpack -G DEB -B "${WORK}" WORKING_DIRECTORY "${BUILD}"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
file(GLOB packages "${WORK}/tessarine_*_amd64.deb")
if(NOT status EQUAL 0 OR NOT packages)
  fail("cpack made no package (${status}):\n${out}")
endif()
list(GET packages 0 package)

execute_process(COMMAND dpkg-deb --field "${package}" Depends OUTPUT_VARIABLE depends RESULT_VARIABLE status)
foreach(library libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6)
  string(FIND ", ${depends}" ", ${library} (>= " found)
  if(found EQUAL -1)
    fail("the package's dependencies lack ${library}: ${depends}")
  endif()
endforeach()

set(root "${WORK}/root")
execute_process(COMMAND dpkg -x "${package}" "${root}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("dpkg -x failed (${status})")
endif()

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
endforeach()

foreach(file usr/share/applications/tessarine.desktop usr/share/icons/hicolor/32x32/apps/tessarine.png
             usr/share/icons/hicolor/256x256/apps/tessarine.png)
  if(NOT EXISTS "${root}/${file}")
    fail("the package has no ${file}")
  endif()
endforeach()

# The older package: this one, one version lower, with a file it dropped.
function(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(JOIN " " command ${ARGN})
    fail("${command}: status ${status}\n${out}")
  endif()
endfunction()
set(old "${WORK}/old")
run(dpkg-deb --raw-extract "${package}" "${old}")
file(WRITE "${old}/usr/share/tessarine/dropped.txt" "a file the newer package no longer has\n")
file(READ "${old}/DEBIAN/control" control)
string(REGEX REPLACE "\nVersion: [^\n]*" "\nVersion: 2.0.1.5" control "${control}")
file(WRITE "${old}/DEBIAN/control" "${control}")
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
