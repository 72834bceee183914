# SPDX-License-Identifier: MIT
# cmake --install --strip from the build folder BUILD into a prefix under
# WORK, then the uninstall step (UNINSTALL, with the install's manifest):
# the programs are installed stripped, every file the install put there is
# removed again, a second uninstall names the files as already gone, and
# without a manifest it says that nothing was installed.
cmake_minimum_required(VERSION 3.25)
function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}" --strip
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("cmake --install --strip failed (${status}):\n${out}")
endif()
# The manifest of this install, kept apart from the build folder's.
set(manifest "${WORK}/install_manifest.txt")
file(RENAME "${BUILD}/install_manifest.txt" "${manifest}")
file(STRINGS "${manifest}" files)
list(LENGTH files count)
if(count LESS 20)
  fail("the install put only ${count} files: ${files}")
endif()

string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
foreach(program IN LISTS PROGRAMS)
  set(file "${prefix}/bin/${program}")
  if(NOT "${file}" IN_LIST files)
    fail("the install has no ${file}")
  endif()
  execute_process(COMMAND readelf -S "${file}" OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.symtab|\\.debug_info")
    fail("${program} is installed unstripped")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${UNINSTALL}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  fail("the uninstall failed (${status}):\n${out}")
endif()
foreach(file IN LISTS files)
  if(EXISTS "${file}")
    fail("the uninstall left ${file}")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${prefix}/bin")
  fail("the uninstall removed the folder ${prefix}/bin, which is not the install's own")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${UNINSTALL}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "Already gone: ${prefix}/bin/tessarine\n")
  fail("a second uninstall (${status}) did not name the files as already gone:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${WORK}/none.txt -P ${UNINSTALL}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
string(REGEX REPLACE "[ \n]+" " " out "${out}")
if(status EQUAL 0 OR NOT out MATCHES "nothing was installed from this build folder")
  fail("an uninstall without a manifest (${status}): ${out}")
endif()
file(REMOVE_RECURSE "${WORK}")
