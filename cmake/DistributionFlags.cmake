# SPDX-License-Identifier: MIT
# The flags a distribution's build passes (CFLAGS, CXXFLAGS and CPPFLAGS,
# which CMake reads into CMAKE_C_FLAGS and CMAKE_CXX_FLAGS: the hardening of
# dpkg-buildflags, say) go to the programs, not to the measured code. The
# candidates and the timed loops (the targets marked with
# tessarine_uninstrumented()) keep the flags of the plain build, so their
# bytes and their scores are the same in every build. The linker flags
# (relro, bind-now) stay as they are: they move no code.
foreach(language C CXX)
  if(NOT CMAKE_${language}_FLAGS STREQUAL "")
    separate_arguments(distribution_flags UNIX_COMMAND "${CMAKE_${language}_FLAGS}")
    set(CMAKE_${language}_FLAGS "")
    add_compile_options(
      "$<$<AND:$<NOT:$<BOOL:$<TARGET_PROPERTY:TESSARINE_UNINSTRUMENTED>>>,$<COMPILE_LANGUAGE:${language}>>:${distribution_flags}>")
  endif()
endforeach()
