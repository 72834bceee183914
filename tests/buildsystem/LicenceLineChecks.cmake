# SPDX-License-Identifier: MIT
# The licence-line check on small trees: a tree whose every source file has
# the line passes (a script after its #! line, data and pictures without
# one); a file without it, or with it too far down, fails and is named.
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)

set(tag "SPDX-License-Identifier: MIT")
function(check case expected)
  expect_run(${case} "${expected}" ${CMAKE_COMMAND} -DSOURCE=${WORK}/${case} -P ${CHECK})
endfunction()

file(REMOVE_RECURSE ${WORK})
foreach(case Clean Lacking TooLate)
  file(WRITE ${WORK}/${case}/a/x.cpp "// ${tag}\n#include \"x.h\"\n")
  file(WRITE ${WORK}/${case}/a/x.h "// ${tag}\n#pragma once\n")
  file(WRITE ${WORK}/${case}/scripts/run.sh "#!/bin/sh\n# ${tag}\nexit 0\n")
  file(WRITE ${WORK}/${case}/CMakeLists.txt "# ${tag}\nproject(x)\n")
  file(WRITE ${WORK}/${case}/data/dump.txt "CPUID 0: 1 2 3 4\n")
  file(WRITE ${WORK}/${case}/build/generated.cpp "int x;\n")
endforeach()
check(Clean ok)

file(WRITE ${WORK}/Lacking/a/y.S "/* no licence line */\n.text\n")
file(WRITE ${WORK}/Lacking/a/CMakeLists.txt "add_library(y y.S)\n")
check(Lacking "first three lines of: a/CMakeLists.txt a/y.S ?$")

file(WRITE ${WORK}/TooLate/cmake/z.cmake "# z\n#\n#\n# ${tag}\n")
check(TooLate "first three lines of: cmake/z.cmake ?$")
