# SPDX-License-Identifier: MIT
# GCC 12 warns of an overlapping copy inside std::string's operator+ when it
# inlines a chain of concatenations (its bug 105329: the range it names is
# impossible). The sources named here build such chains; the warning is off
# for them alone, and for that compiler alone.
function(tessarine_quiet_concatenation_warning)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -Wno-restrict)
  endif()
endfunction()
