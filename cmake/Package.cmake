# The Debian package: `cpack -G DEB` in the build folder makes tavik_<version>_<arch>.deb from
# the install rules, installed under /usr. A build on GTK 3 (-DTAVIK_TOOLKIT=gtk3) makes
# tavik-gtk3_<version>_<arch>.deb instead: the same files built on the other toolkit, so it
# takes the place of the GTK 2 package rather than sitting beside it.
#
# Its dependencies are read from the program's own linked libraries by dpkg-shlibdeps (Debian's
# dpkg-dev), so they are the runtime packages of exactly the libraries it uses, at the versions
# it was built against.

set(CPACK_GENERATOR DEB)
if(TAVIK_TOOLKIT STREQUAL "gtk3")
  set(CPACK_PACKAGE_NAME tavik-gtk3)
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS tavik)
  set(CPACK_DEBIAN_PACKAGE_REPLACES tavik)
  set(CPACK_DEBIAN_PACKAGE_PROVIDES tavik)
else()
  set(CPACK_PACKAGE_NAME tavik)
endif()
set(CPACK_PACKAGE_VENDOR "The Tavik developers")
set(CPACK_PACKAGE_CONTACT "The Tavik developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code words for segment LED displays")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavik is a small tool for people who drive segment LED displays (7, 8, 15, 16, 17 and 18 "
    "segments) from a microcontroller or a shift register. Pick the display kind, the polarity "
    "of its wiring and the pin of each segment, click segments in the drawn display, and copy "
    "the code word that lights them.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the version record is in an allocated section, which strip keeps

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A screen reader reaches GTK 2 windows through these toolkit modules, loaded only on request;
# GTK 3 links its accessibility bridge itself.
if(TAVIK_TOOLKIT STREQUAL "gtk2")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgail-common, libatk-adaptor")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
