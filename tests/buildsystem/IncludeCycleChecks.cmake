# SPDX-License-Identifier: MIT
# The include-cycle check on small trees: a clean one passes, a cycle between
# two files' stems, between folders or through three files fails and names
# it, and a known pair passes only while it still includes itself.
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)

# tree(<case> <file> <includes> ...): writes WORK/<case>/<file> with one
# #include line for each name in <includes> (a comma-separated list).
function(tree case)
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args file includes)
    set(text "// ${file}\n")
    string(REPLACE "," ";" includes "${includes}")
    foreach(name ${includes})
      if(NOT name STREQUAL "-")
        string(APPEND text "#include \"${name}\"\n")
      endif()
    endforeach()
    file(WRITE ${WORK}/${case}/${file} "${text}#include <vector>\n")
  endwhile()
endfunction()

function(check case expected)
  expect_run(${case} "${expected}" ${CMAKE_COMMAND} -DSOURCE=${WORK}/${case} -P ${CHECK})
endfunction()

file(REMOVE_RECURSE ${WORK})
tree(Clean a/x.h - a/x.cpp x.h,y.h a/y.h - b/z.cpp ../a/x.h)
check(Clean ok)

# p.h includes q.h, q.cpp includes p.h: the stems p and q include each other.
tree(TwoStems a/p.h q.h a/q.h - a/q.cpp p.h)
check(TwoStems "include cycle between files: a/p -> a/q -> a/p")

tree(ThreeFiles a/r.h s.h a/s.h t.h a/t.cpp r.h a/t.h -)
check(ThreeFiles "include cycle between files: a/r -> a/s -> a/t -> a/r")

# No two files include each other, but the folders do.
tree(Folders a/m.h n.h b/n.h - b/n.cpp o.h a/o.h -)
check(Folders "include cycle between folders: a -> b -> a")

tree(Relative a/u.h ../b/v.h b/v.h ../a/u.h)
check(Relative "include cycle between files: a/u -> b/v -> a/u")

expect_run(KnownPair ok ${CMAKE_COMMAND} -DSOURCE=${WORK}/TwoStems -DKNOWN_CYCLES=a/p:a/q -P ${CHECK})
file(COPY ${WORK}/TwoStems/ DESTINATION ${WORK}/Untangled)
file(WRITE ${WORK}/Untangled/a/q.cpp "// q.cpp\n")
check(Untangled ok)
expect_run(KnownPairGone "a/p and a/q no longer include each other: take them off the known cycles"
           ${CMAKE_COMMAND} -DSOURCE=${WORK}/Untangled -DKNOWN_CYCLES=a/p:a/q -P ${CHECK})
