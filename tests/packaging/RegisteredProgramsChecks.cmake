# SPDX-License-Identifier: MIT
# The registration check on a build folder of its own: an unregistered
# program and a README that leaves one out are both named.
cmake_minimum_required(VERSION 3.25)
include(${EXPECT})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app)
file(WRITE ${WORK}/app/tessarine "")
file(WRITE ${WORK}/app/tessarine-cpu "")
file(WRITE ${WORK}/README.md "holds the programs in\n`/usr/bin` (`tessarine`, `tessarine-cpu`), a manual")
function(check case expected programs)
  expect_run(${case} "${expected}" ${CMAKE_COMMAND} -DAPP=${WORK}/app -DREADME=${WORK}/README.md
             -DPROGRAMS=${programs} -P ${CHECK})
endfunction()
check(registered ok "tessarine|tessarine-cpu")
file(WRITE ${WORK}/app/tessarine-extra "")
check(unregistered "tessarine-extra is built but not registered" "tessarine|tessarine-cpu")
file(REMOVE ${WORK}/app/tessarine-extra)
check(unlisted "README.md lists the programs tessarine, tessarine-cpu; the registered ones are tessarine, tessarine-cpu, tessarine-chart"
      "tessarine|tessarine-cpu|tessarine-chart")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
