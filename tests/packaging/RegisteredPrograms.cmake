# SPDX-License-Identifier: MIT
# Every program the build puts into its app folder is registered (one
# tessarine_program() line in packaging/CMakeLists.txt, which gives it its
# install rule, manual, completion and tests), and the README's list of the
# package's programs names exactly the registered ones, in their order.
# Run with -DAPP=<build>/app -DPROGRAMS=<registered, |-separated>
# -DREADME=<README.md>.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(failures 0)
file(GLOB built RELATIVE ${APP} ${APP}/tessarine*)
foreach(program IN LISTS built)
  if(NOT IS_DIRECTORY ${APP}/${program} AND NOT program IN_LIST programs)
    message(SEND_ERROR "${program} is built but not registered: add tessarine_program(${program} ...) "
                       "to packaging/CMakeLists.txt (docs/ARCHITECTURE.md, Adding a program)")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

file(READ ${README} readme)
string(REGEX REPLACE "[ \t\r\n]+" " " readme "${readme}")
if(NOT readme MATCHES "the programs in `/usr/bin` \\(([^)]*)\\)")
  message(FATAL_ERROR "README.md has no list \"the programs in `/usr/bin` (...)\"")
endif()
string(REGEX MATCHALL "`[^`]+`" listed "${CMAKE_MATCH_1}")
string(REPLACE "`" "" listed "${listed}")
if(NOT listed STREQUAL programs)
  string(REPLACE ";" ", " listed "${listed}")
  string(REPLACE ";" ", " programs "${programs}")
  message(SEND_ERROR "README.md lists the programs ${listed}; the registered ones are ${programs}")
  math(EXPR failures "${failures} + 1")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "the programs' list is not kept")
endif()
