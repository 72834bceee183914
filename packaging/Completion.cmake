# SPDX-License-Identifier: MIT
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
# Writes the bash completion (TEMPLATE into OUTPUT) from the programs' --help
# texts: PROGRAMS and PROGRAM_FILES ("|"-separated, in the same order), the
# programs among them that take candidate names (CANDIDATE_PROGRAMS), and the
# names NAMES_PROGRAM prints.
#
# An option is a word starting with "-" at the start of an indented help line
# ("  -o FILE   ...", "  -h, --help   ..."); a word after it is the value it
# takes, named by its upper-case start, and "--format csv|json" in the help
# gives the choices.
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
string(REPLACE "|" ";" PROGRAM_FILES "${PROGRAM_FILES}")
string(REPLACE "|" " " CANDIDATE_PROGRAMS "${CANDIDATE_PROGRAMS}")
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(ENV{QT_QPA_PLATFORM} offscreen)

# Records FORM ("--block N", "-o FILE.png|FILE.svg") in options and values.
macro(add_option_form form)
  if("${form}" MATCHES "^(-[-A-Za-z0-9]+)( (.+))?$")
    set(option "${CMAKE_MATCH_1}")
    set(written "${CMAKE_MATCH_3}")
    # The value's name: its leading upper-case word ("LIBRARY:SYMBOL" gives
    # LIBRARY, "LIST|all" LIST).
    string(REGEX MATCH "^[A-Z]+" value "${written}")
    if(NOT written STREQUAL "" AND value STREQUAL "")
      set(value VALUE)
    endif()
    if(NOT option IN_LIST options)
      list(APPEND options "${option}")
      if(NOT value STREQUAL "")
        if(help MATCHES "${option} ([a-z0-9]+(\\|[a-z0-9]+)+)")
          set(value "${CMAKE_MATCH_1}")
        endif()
        list(APPEND values "${option}=${value}")
      endif()
    endif()
  endif()
endmacro()

set(OPTIONS "")
set(VALUES "")
foreach(program file IN ZIP_LISTS PROGRAMS PROGRAM_FILES)
  execute_process(COMMAND "${file}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --help failed (${status})")
  endif()
  # Brackets and semicolons would cut CMake's lists elsewhere than at lines.
  string(REGEX REPLACE "[][;]" "_" flat "${help}")
  string(REPLACE "\n" ";" lines "${flat}")
  set(options "")
  set(values "")
  foreach(line IN LISTS lines)
    # The option part ends at two blanks, before its description.
    if(line MATCHES "^ +(-[^ ]([^ ]| [^ ])*)")
      string(REPLACE ", " ";" forms "${CMAKE_MATCH_1}")
      foreach(form IN LISTS forms)
        add_option_form("${form}")
      endforeach()
    endif()
  endforeach()
  # Options the usage names in brackets, "[--rounds N]", "[--all]"; the
  # brackets as angles, so that the list stays one of options.
  string(REPLACE "[" "<" angled "${help}")
  string(REPLACE "]" ">" angled "${angled}")
  string(REPLACE ";" "," angled "${angled}")
  string(REGEX MATCHALL "<-[-A-Za-z0-9]+( [A-Za-z][^>]*)?>" bracketed "${angled}")
  foreach(form IN LISTS bracketed)
    string(REGEX REPLACE "^<(.*)>$" "\\1" form "${form}")
    add_option_form("${form}")
  endforeach()
  list(JOIN options " " options)
  list(JOIN values " " values)
  string(APPEND OPTIONS "  [${program}]=\"${options}\"\n")
  string(APPEND VALUES "  [${program}]=\"${values}\"\n")
endforeach()

execute_process(COMMAND "${NAMES_PROGRAM}" OUTPUT_VARIABLE CANDIDATES RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the candidate names could not be listed (${status})")
endif()
string(STRIP "${CANDIDATES}" CANDIDATES)
string(REPLACE "\n" " " CANDIDATES "${CANDIDATES}")
list(JOIN PROGRAMS " " PROGRAMS)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
