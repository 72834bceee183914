# Turns the compiler's assembly of one portable candidate into four placed
# copies: the routine's body becomes a gas macro whose local labels carry the
# copy's name, and PLACE_ALGORITHM instantiates it at the given offsets.
#
# Inputs: INPUT (compiler output), OUTPUT (.S to write), ENTRY (the routine's
# symbol in INPUT), STEM, OFFSETS (four entry offsets, a to d, comma-separated).

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${INPUT}" lines)
set(body "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(NOT inside)
    if(line MATCHES "^${ENTRY}:")
      set(inside TRUE)
    endif()
    continue()
  endif()
  if(line MATCHES "^[ \t]*\\.size[ \t]+${ENTRY},")
    set(inside FALSE)
    break()
  endif()
  if(line MATCHES "^[ \t]*\\.cfi_(startproc|endproc)" OR line MATCHES "^[ \t]*#")
    continue()
  endif()
  if(line MATCHES "^[ \t]*\\.(p2align|align|balign|section|text|data|bss)")
    message(FATAL_ERROR "${INPUT}: '${line}' inside ${ENTRY} would make the copies differ")
  endif()
  string(APPEND body "${line}\n")
endforeach()
if(body STREQUAL "")
  message(FATAL_ERROR "${INPUT}: no body found for ${ENTRY}")
endif()

# Every local label the body uses must be defined in it, or the copies would
# share data placed elsewhere.
string(REGEX MATCHALL "\\.L[A-Za-z0-9_]+" used "${body}")
string(REGEX MATCHALL "\\.L[A-Za-z0-9_]+:" defined "${body}")
list(TRANSFORM defined REPLACE ":$" "")
foreach(label IN LISTS used)
  if(NOT label IN_LIST defined)
    message(FATAL_ERROR "${INPUT}: ${ENTRY} refers to ${label} outside its body")
  endif()
endforeach()

string(REGEX REPLACE "(\\.L[A-Za-z0-9_]+)" "\\1@COPY@" body "${body}")
string(REPLACE "@COPY@" "\\s" body "${body}")

file(WRITE "${OUTPUT}"
"/* Generated from ${ENTRY} by PlacePortable.cmake: four placed copies. */
#include \"Placement.inc\"

.macro ${STEM}_BODY s
${body}.endm

  PLACE_ALGORITHM ${STEM}, ${STEM}_BODY, ${OFFSETS}

  .section .note.GNU-stack, \"\", @progbits
")
