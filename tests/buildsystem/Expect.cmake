# SPDX-License-Identifier: MIT
# expect_run(<case> <expected: ok or a regular expression of the error> <command...>)
# runs the command and fails the script unless it succeeds (ok) or fails with
# a message matching the expression.
set(failures 0)
function(expect_run case expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
  if(expected STREQUAL "ok")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${case}: expected success, got: ${output}")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "${case}: expected an error matching '${expected}', but it succeeded")
  elseif(NOT output MATCHES "${expected}")
    message(SEND_ERROR "${case}: expected an error matching '${expected}', got: ${output}")
  endif()
endfunction()
