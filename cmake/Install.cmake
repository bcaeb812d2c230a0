# What an install adds beside the program so that a Linux desktop finds it: the desktop entry
# for the applications menu, the icon in the hicolor theme, the AppStream metainfo for software
# centres and the licence. The program itself and its translations have their own rules.
#
# Included from src/app/CMakeLists.txt; the validators of the two standard files run as tests.

set(data_folder ${PROJECT_SOURCE_DIR}/data)

# A new version needs its release entry; software centres show the newest one as the version.
file(STRINGS ${data_folder}/tavik.metainfo.xml newest_release REGEX "<release " LIMIT_COUNT 1)
string(REGEX MATCH "version=\"([^\"]*)\"" newest_release "${newest_release}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/tavik.metainfo.xml: the newest release is \"${CMAKE_MATCH_1}\", "
                      "the project's version ${PROJECT_VERSION}; add a release entry for it")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${data_folder}/tavik.metainfo.xml)

install(FILES ${data_folder}/tavik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_folder}/tavik.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data_folder}/icons/tavik-48.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps RENAME tavik.png)
install(FILES ${data_folder}/icons/tavik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Named as Debian names it, so the package carries it where its policy wants it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${TAVIK_DOC_DIR} RENAME copyright)
tavik_install_manual_page(${data_folder}/tavik.1)

if(TAVIK_BUILD_TESTS)
  enable_testing()
  add_test(NAME install.desktop_entry
           COMMAND desktop-file-validate ${data_folder}/tavik.desktop)
  # Every warning fails but the two the script lowers to notes, and says why.
  add_test(NAME install.metainfo
           COMMAND ${PROJECT_SOURCE_DIR}/tests/appstream_validate.sh validate
                   ${data_folder}/tavik.metainfo.xml)
  # desktop-file-validate fails on errors only; its warnings and hints are not accepted either.
  set_tests_properties(install.desktop_entry PROPERTIES
                       FAIL_REGULAR_EXPRESSION ": (error|warning|hint): ")
endif()
