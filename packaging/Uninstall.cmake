# SPDX-License-Identifier: MIT
# Removes the files MANIFEST (a build folder's install_manifest.txt, written
# by cmake --install) lists, under $ENV{DESTDIR} when that is set. Folders
# stay: /usr/local/bin and the like are not the install's own. A file already
# gone is named and skipped; one that cannot be removed stops it, status 1.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "no ${MANIFEST}: nothing was installed from this build folder (cmake --install writes it)")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  set(path "$ENV{DESTDIR}${file}")
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    file(REMOVE "${path}")
    if(IS_SYMLINK "${path}" OR EXISTS "${path}")
      message(FATAL_ERROR "could not remove ${path}")
    endif()
    message(STATUS "Removed ${path}")
  else()
    message(STATUS "Already gone: ${path}")
  endif()
endforeach()
