# SPDX-License-Identifier: MIT
# TESSARINE_SANITIZERS instruments the tool and its tests with the given
# sanitizers (the asan-ubsan preset: address,undefined). Every report stops
# the run. Targets marked with tessarine_uninstrumented() are left alone: the
# candidates, which the tool measures, and the statically linked read-trace
# driver that runs under valgrind.
set(TESSARINE_SANITIZERS "" CACHE STRING
    "Sanitizers for the tool and the tests, as -fsanitize takes them (address,undefined)")

if(TESSARINE_SANITIZERS)
  set(instrumented "$<NOT:$<BOOL:$<TARGET_PROPERTY:TESSARINE_UNINSTRUMENTED>>>")
  set(instrumented_code "$<AND:${instrumented},$<COMPILE_LANGUAGE:C,CXX>>")
  add_compile_options(
    "$<${instrumented_code}:-fsanitize=${TESSARINE_SANITIZERS}>"
    "$<${instrumented_code}:-fno-sanitize-recover=all>"
    "$<${instrumented_code}:-fno-omit-frame-pointer>"
    # GCC 12's flow analysis sees uninitialised members in libstdc++'s
    # <regex> once the code is instrumented; the Release build shows none.
    "$<${instrumented_code}:-Wno-maybe-uninitialized>")
  add_link_options("$<${instrumented}:-fsanitize=${TESSARINE_SANITIZERS}>")
endif()

function(tessarine_uninstrumented target)
  set_target_properties(${target} PROPERTIES TESSARINE_UNINSTRUMENTED ON)
endfunction()
