# Manual pages are installed compressed, as man-db reads them and Debian wants them.
#
# tavik_install_manual_page(data/NAME.1) compresses the page at build time and installs it
# into share/man/man1.
function(tavik_install_manual_page source)
  get_filename_component(page ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -DINPUT=${source} -DOUTPUT=${compressed}
                             -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
                     DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake VERBATIM)
  add_custom_target(manual_page_${page} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
