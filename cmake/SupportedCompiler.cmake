# SPDX-License-Identifier: MIT
# The hand-written candidates are x86-64 GNU assembly, and the portable ones
# are placed from GCC's own assembly output (candidates/PlacePortable.cmake
# reads its syntax). Any other compiler or processor is refused at configure
# time, with the reason, rather than failing late inside the placing step.
function(tessarine_require_supported_compiler language compiler_id compiler_version processor)
  if(NOT compiler_id STREQUAL "GNU" OR compiler_version VERSION_LESS 12)
    message(FATAL_ERROR
      "Tessarine needs GCC 12 or newer as its ${language} compiler; found "
      "${compiler_id} ${compiler_version}. The portable candidates are placed from "
      "GCC's assembly output. Choose GCC in a fresh build folder, e.g. "
      "cmake -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ ...")
  endif()
  if(NOT processor MATCHES "^(x86_64|AMD64|amd64)$")
    message(FATAL_ERROR
      "Tessarine builds for x86-64 only; the target processor is ${processor}. "
      "The candidates are x86-64 assembly.")
  endif()
endfunction()
