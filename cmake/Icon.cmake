# Embeds the program's icon, data/icons/tavik-48.png (rendered from tavik.svg), into tavik_app
# as plain pixels, so that the windows carry it without any file installed beside the program
# and without decoding a picture at start-up.
#
# Included from src/app/CMakeLists.txt it adds the build steps: a host tool decodes the picture
# into pixels, then this file, run with `cmake -P`, writes them as a source.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: ICON_PIXELS is the decoded picture, ICON_OUTPUT the source to write.
  file(READ "${ICON_PIXELS}" content HEX)
  string(LENGTH "${content}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
  # Sixteen bytes to a line keeps the generated file readable.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  file(WRITE "${ICON_OUTPUT}"
    "// Generated at build time from data/icons/tavik-48.png: the windows' icon as pixels.\n"
    "#include <cstddef>\n\n"
    "extern const unsigned char kTavikIconPixels[];\n"
    "extern const std::size_t kTavikIconPixelsSize;\n"
    "const unsigned char kTavikIconPixels[] = {\n    ${bytes}};\n"
    "const std::size_t kTavikIconPixelsSize = ${byte_count};\n")
  return()
endif()

add_executable(make_icon_pixels ${PROJECT_SOURCE_DIR}/tools/make_icon_pixels.cpp)
target_link_libraries(make_icon_pixels PRIVATE PkgConfig::GTK tavik_warnings)

set(icon_png ${PROJECT_SOURCE_DIR}/data/icons/tavik-48.png)
set(icon_pixels ${CMAKE_CURRENT_BINARY_DIR}/tavik_icon.pixels)
set(icon_source ${CMAKE_CURRENT_BINARY_DIR}/tavik_icon.cpp)

add_custom_command(
  OUTPUT ${icon_pixels}
  COMMAND make_icon_pixels ${icon_png} ${icon_pixels}
  DEPENDS make_icon_pixels ${icon_png}
  COMMENT "Decoding the program's icon"
  VERBATIM)
add_custom_command(
  OUTPUT ${icon_source}
  COMMAND ${CMAKE_COMMAND} "-DICON_PIXELS=${icon_pixels}" "-DICON_OUTPUT=${icon_source}"
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${icon_pixels} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the program's icon"
  VERBATIM)
target_sources(tavik_app PRIVATE ${icon_source})
