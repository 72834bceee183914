# SPDX-License-Identifier: MIT
# Makes the manual page of PROGRAM from its --help (help2man) and the extra
# sections in INCLUDE, gzipped into OUTPUT as Debian installs manual pages.
# The --help text's "Exit status:" paragraph becomes the EXIT STATUS section.
# The program runs here without a display and without leak reports (a
# sanitizer build's program prints its help just the same).
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(ENV{ASAN_OPTIONS} detect_leaks=0)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 --name=${SUMMARY} --version-string=${VERSION}
          --include=${INCLUDE} "${PROGRAM}"
  OUTPUT_VARIABLE page ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man could not make the manual page of ${NAME}: ${errors}")
endif()
string(REPLACE ".SS \"Exit status:\"" ".SH \"EXIT STATUS\"" page "${page}")
# A usage wrapped onto indented lines ("   [--rounds N] ...") is no synopsis
# help2man knows: the include file gives the SYNOPSIS, and the wrapped rest
# is dropped from the top of the DESCRIPTION.
string(REGEX REPLACE "\n\\.SH DESCRIPTION\n\\.TP\n\\[[^\n]*(\n\\[[^\n]*)*\n\\.PP\n" "\n.SH DESCRIPTION\n"
       page "${page}")
set(raw "${folder}/${NAME}.1")
file(WRITE "${raw}" "${page}")
file(REMOVE "${OUTPUT}")
execute_process(COMMAND gzip -9 -n -f "${raw}" RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "could not compress ${raw}")
endif()
