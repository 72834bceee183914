# SPDX-License-Identifier: MIT
# Fails unless every source file under SOURCE carries the licence line
# "SPDX-License-Identifier: MIT" in its first three lines (the header
# comment, after a #! or <!DOCTYPE line), and names each file that lacks it.
#
#   cmake -DSOURCE=<tree> -P LicenceLines.cmake
#
# Source files: C, C++ and assembly (.h .c .cpp .S .inc .def), CMake
# (CMakeLists.txt, .cmake), shell (.sh, .ci/run), the completion template
# (.in), the manual pages' extra sections (.h2m), the desktop entry, Qt's
# resource lists (.qrc) and debian/rules. Data, pictures and documents carry
# none: the LICENSE file covers them.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE)
  message(FATAL_ERROR "SOURCE is not set")
endif()
set(line "SPDX-License-Identifier: MIT")

set(patterns)
foreach(extension h c cpp S inc def cmake sh in h2m desktop qrc)
  list(APPEND patterns ${SOURCE}/*.${extension})
endforeach()
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${patterns} ${SOURCE}/CMakeLists.txt)
list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.[^/]*|obj-[^/]*|debian/tessarine[^/]*)/")
foreach(file .ci/run debian/rules)
  if(EXISTS ${SOURCE}/${file})
    list(APPEND files ${file})
  endif()
endforeach()

set(lacking)
foreach(file ${files})
  file(STRINGS ${SOURCE}/${file} head LIMIT_COUNT 3)
  string(FIND "${head}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND lacking ${file})
  endif()
endforeach()
if(lacking)
  list(SORT lacking)
  list(JOIN lacking "\n  " lacking)
  message(FATAL_ERROR "no \"${line}\" in the first three lines of:\n  ${lacking}")
endif()
list(LENGTH files count)
message(STATUS "${count} source files, each with its licence line")
