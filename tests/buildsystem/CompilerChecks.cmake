# SPDX-License-Identifier: MIT
# The configure-time compiler check: GCC 12 or newer for x86-64 passes, any
# other compiler, an older GCC or another processor stops with the reason.
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
file(MAKE_DIRECTORY ${WORK})

function(check case expected id version processor)
  file(WRITE ${WORK}/${case}.cmake "include(${CHECK})\n"
       "tessarine_require_supported_compiler(CXX \"${id}\" \"${version}\" \"${processor}\")\n")
  expect_run(${case} "${expected}" ${CMAKE_COMMAND} -P ${WORK}/${case}.cmake)
endfunction()

check(Gcc12 ok GNU 12.2.0 x86_64)
check(Gcc13 ok GNU 13.1.0 x86_64)
check(Clang "needs GCC 12 or newer as its CXX compiler; found Clang 14.0.6" Clang 14.0.6 x86_64)
check(Gcc11 "needs GCC 12 or newer as its CXX compiler; found GNU 11.3.0" GNU 11.3.0 x86_64)
check(OtherProcessor "builds for x86-64 only; the target processor is aarch64" GNU 12.2.0 aarch64)
