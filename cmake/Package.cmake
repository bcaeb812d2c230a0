# The Debian package: `cpack -G DEB` in the build folder makes tavik_<version>-1_<arch>.deb from
# the install rules, installed under /usr. A build on GTK 3 (-DTAVIK_TOOLKIT=gtk3) makes
# tavik-gtk3_<version>-1_<arch>.deb instead: the same files built on the other toolkit, so it
# takes the place of the GTK 2 package rather than sitting beside it.
#
# Its dependencies are read from the program's own linked libraries by dpkg-shlibdeps (Debian's
# dpkg-dev), so they are the runtime packages of exactly the libraries it uses, at the versions
# it was built against.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TAVIK_PACKAGE_NAME})
if(TAVIK_TOOLKIT STREQUAL "gtk3")
  set(CPACK_DEBIAN_PACKAGE_CONFLICTS tavik)
  set(CPACK_DEBIAN_PACKAGE_REPLACES tavik)
  set(CPACK_DEBIAN_PACKAGE_PROVIDES tavik)
endif()

# Whoever builds a package is its maintainer and names themselves here, as in
# -DTAVIK_PACKAGE_MAINTAINER="Your Name <you@example.org>". The project has no mailbox of its
# own, so the default names none: it is an address under the reserved top-level domain
# .invalid, which the mail system refuses at once, rather than a mailbox nobody reads.
set(TAVIK_PACKAGE_MAINTAINER "The Tavik developers <developers@tavik.invalid>"
    CACHE STRING "The Debian package's Maintainer field: Name <address>")
if(NOT TAVIK_PACKAGE_MAINTAINER MATCHES "^[^<>]*[^ <>] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
  message(FATAL_ERROR "TAVIK_PACKAGE_MAINTAINER is \"${TAVIK_PACKAGE_MAINTAINER}\"; it must be a "
                      "name and a mail address, as in \"Your Name <you@example.org>\"")
endif()
set(CPACK_PACKAGE_VENDOR "The Tavik developers")
set(CPACK_PACKAGE_CONTACT "${TAVIK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package is made from the project's own sources but is not native to Debian: its version
# is the project's and a packaging revision, and its changelog is changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The first line is the synopsis, the rest the extended description, its lines within the 80
# columns Debian allows once CPack has set a blank before each.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code words for segment LED displays")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavik is a small tool for people who drive segment LED displays (7, 8, 15,\n"
    "16, 17 and 18 segments) from a microcontroller or a shift register. Pick the\n"
    "display kind, the polarity of its wiring and the pin of each segment, click\n"
    "segments in the drawn display, and copy the code word that lights them.\n"
    "\n"
    "tavik-font, its companion on the command line, writes whole character tables\n"
    "for firmware under the same wiring, decodes and remaps code words, and finds\n"
    "the wiring of a display one bit at a time.")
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

# The Debian changelog, made from CHANGELOG.md, whose newest release must be the version.
set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${changelog} newest_release REGEX "^## \\[[0-9]" LIMIT_COUNT 1)
if(NOT newest_release MATCHES "^## \\[${PROJECT_VERSION}\\] - ")
  message(FATAL_ERROR "CHANGELOG.md: the newest release is \"${newest_release}\", the project's "
                      "version ${PROJECT_VERSION}; add a release entry for it")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
set(debian_changelog ${PROJECT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${debian_changelog}
                   COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${changelog} -DOUTPUT=${debian_changelog}
                           -DSOURCE=tavik -DREVISION=${CPACK_DEBIAN_PACKAGE_RELEASE}
                           "-DMAINTAINER=${TAVIK_PACKAGE_MAINTAINER}"
                           -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
                   DEPENDS ${changelog} ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
                           ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${debian_changelog} DESTINATION ${TAVIK_DOC_DIR})
# What lintian is told to accept, each with its reason, shipped where lintian reads it.
file(READ ${PROJECT_SOURCE_DIR}/data/lintian-overrides lintian_overrides)
# Lintian hands the installed metainfo to the AppStream validator of its release. From AppStream
# 1.0 (Debian 13) that validator fails on the plain id "tavik" and the missing homepage, which
# the program has by choice (see tests/appstream_validate.sh, which checks everything else as
# strictly as it goes). Older lintian has no such tag and refuses an override of a tag it does
# not know, so the override is there only where the validator that raises it is.
find_program(TAVIK_APPSTREAMCLI appstreamcli)
mark_as_advanced(TAVIK_APPSTREAMCLI)
if(TAVIK_APPSTREAMCLI)
  execute_process(COMMAND ${TAVIK_APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version
                  ERROR_QUIET)
  if(appstream_version MATCHES "([0-9]+)\\.[0-9]+" AND CMAKE_MATCH_1 GREATER_EQUAL 1)
    file(READ ${PROJECT_SOURCE_DIR}/data/lintian-overrides-appstream lintian_appstream_override)
    string(APPEND lintian_overrides "${lintian_appstream_override}")
  endif()
endif()
file(WRITE ${PROJECT_BINARY_DIR}/lintian-overrides "${lintian_overrides}")
install(FILES ${PROJECT_BINARY_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${TAVIK_PACKAGE_NAME})

include(CPack)
