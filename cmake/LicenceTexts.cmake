# Turns the two full licence texts under data/licences into a C++ header for tavik_app's
# catalogue, with CR LF line breaks whatever the line ends of the checked-out files. The texts are
# constants the compiler can read, so that their catalogue hashes are computed at build time and
# nothing at start-up has to read them.
#
# Included from src/app/CMakeLists.txt it adds the build step; run with `cmake -P` by that step
# it does the conversion, so the build needs nothing but CMake itself.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: LICENCE_FOLDER holds the text files, LICENCE_OUTPUT is the header to write.
  string(CONCAT generated
    "// Generated at build time from data/licences: the full licence texts with CR LF breaks.\n"
    "#pragma once\n\n"
    "#include <cstddef>\n\n")
  foreach(pair
      "kLibraryGeneralPublicLicenceVersion2Text=LGPL-2.txt"
      "kLesserGeneralPublicLicenceVersion21Text=LGPL-2.1.txt")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 file_name)

    # Hexadecimal keeps every byte (form feeds, non-ASCII) exact; each byte becomes one
    # "0xNN," token, so the line-end rewrites below can never match across two bytes.
    file(READ "${LICENCE_FOLDER}/${file_name}" content HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," tokens "${content}")
    string(REPLACE "0x0d,0x0a," "0x0a," tokens "${tokens}")
    string(REPLACE "0x0d," "0x0a," tokens "${tokens}")
    string(REPLACE "0x0a," "0x0d,0x0a," tokens "${tokens}")
    string(LENGTH "${tokens}" tokens_length)
    math(EXPR byte_count "${tokens_length} / 5")
    # A char array initialiser, not a string literal: the texts are longer than some compilers
    # accept for one literal. Bytes are written as character escapes so that values above 0x7F
    # are no narrowing conversions; one source line per line of text.
    string(REGEX REPLACE "0x([0-9a-f][0-9a-f])," "'\\\\x\\1'," tokens "${tokens}")
    string(REPLACE "'\\x0a'," "'\\x0a',\n    " tokens "${tokens}")

    string(APPEND generated
      "inline constexpr char ${name}[] = {\n    ${tokens}'\\0'};\n"
      "inline constexpr std::size_t ${name}Length = ${byte_count};\n\n")
  endforeach()
  file(WRITE "${LICENCE_OUTPUT}" "${generated}")
  return()
endif()

set(licence_folder ${PROJECT_SOURCE_DIR}/data/licences)
set(licence_header ${CMAKE_CURRENT_BINARY_DIR}/generated/licence_texts.h)

add_custom_command(
  OUTPUT ${licence_header}
  COMMAND ${CMAKE_COMMAND}
          "-DLICENCE_OUTPUT=${licence_header}"
          "-DLICENCE_FOLDER=${licence_folder}"
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${licence_folder}/LGPL-2.txt ${licence_folder}/LGPL-2.1.txt ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Generating the licence texts"
  VERBATIM)
target_sources(tavik_app PRIVATE ${licence_header})
target_include_directories(tavik_app PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
