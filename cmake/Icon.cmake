# Embeds the program's icon, data/icons/tavik-48.png (rendered from tavik.svg), into tavik_app
# as a byte array, so that the windows carry it without any file installed beside the program.
#
# Included from src/app/CMakeLists.txt it adds the build step; run with `cmake -P` by that step
# it writes the source, so the build needs nothing but CMake itself.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: ICON_PNG is the picture, ICON_OUTPUT the source to write.
  file(READ "${ICON_PNG}" content HEX)
  string(LENGTH "${content}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
  # Sixteen bytes to a line keeps the generated file readable.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
  file(WRITE "${ICON_OUTPUT}"
    "// Generated at build time from data/icons/tavik-48.png: the windows' icon.\n"
    "#include <cstddef>\n\n"
    "extern const unsigned char kTavikIconPng[];\n"
    "extern const std::size_t kTavikIconPngSize;\n"
    "const unsigned char kTavikIconPng[] = {\n    ${bytes}};\n"
    "const std::size_t kTavikIconPngSize = ${byte_count};\n")
  return()
endif()

set(icon_png ${PROJECT_SOURCE_DIR}/data/icons/tavik-48.png)
set(icon_source ${CMAKE_CURRENT_BINARY_DIR}/tavik_icon.cpp)

add_custom_command(
  OUTPUT ${icon_source}
  COMMAND ${CMAKE_COMMAND} "-DICON_PNG=${icon_png}" "-DICON_OUTPUT=${icon_source}"
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${icon_png} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Embedding the program's icon"
  VERBATIM)
target_sources(tavik_app PRIVATE ${icon_source})
