# SPDX-License-Identifier: MIT
# The Debian package: cmake --build --preset release --target package makes
# build/tessarine_<version>_amd64.deb. Its dependencies are what
# dpkg-shlibdeps (dpkg-dev) finds in the programs; the Qt platform plugins
# the programs load at run time (xcb, offscreen) come with libqt6gui6.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessarine developers")
set(CPACK_PACKAGE_CONTACT "The Tessarine developers <tessarine@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check and time 101 implementations of CompareMem")
# The extended description; CPack puts the summary above it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tessarine checks and times 101 implementations of one small routine,\n"
  "CompareMem(P1, P2, Length), portable and x86 (integer, MMX, SSE2, SSE3),\n"
  "each algorithm in four copies at different code alignments. It validates\n"
  "and benchmarks them in a window, or in batch runs without a display, and\n"
  "${TESSARINE_COMPANION_TEXT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The chart's text and the window's fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
