# Turns the two full licence texts under data/licences into a C++ header for tavik_app's
# catalogue, with CR LF line breaks whatever the line ends of the checked-out files. The texts are
# constants the compiler can read, so that their catalogue hashes are computed at build time and
# nothing at start-up has to read them; both lie in one object, placed apart from the data the
# start-up reads.
#
# Included from src/app/CMakeLists.txt it adds the build step; run with `cmake -P` by that step
# it does the conversion, so the build needs nothing but CMake itself.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: LICENCE_FOLDER holds the text files, LICENCE_OUTPUT is the header to write.
  set(members "")
  set(initialisers "")
  foreach(pair
      "library_version_2=LGPL-2.txt"
      "lesser_version_2_1=LGPL-2.1.txt")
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
    math(EXPR array_size "${tokens_length} / 5 + 1")
    # A char array initialiser, not a string literal: the texts are longer than some compilers
    # accept for one literal. Bytes are written as character escapes so that values above 0x7F
    # are no narrowing conversions; one source line per line of text.
    string(REGEX REPLACE "0x([0-9a-f][0-9a-f])," "'\\\\x\\1'," tokens "${tokens}")
    string(REPLACE "'\\x0a'," "'\\x0a',\n      " tokens "${tokens}")

    string(APPEND members "  char ${name}[${array_size}];  // ends in a NUL\n")
    string(APPEND initialisers "    {\n      ${tokens}'\\0'},\n")
  endforeach()
  file(WRITE "${LICENCE_OUTPUT}"
    "// Generated at build time from data/licences: the full licence texts with CR LF breaks.\n"
    "#pragma once\n\n"
    "struct LicenceTexts {\n${members}};\n\n"
    "// Read only when the About window shows them. The kernel maps the pages around a page\n"
    "// fault 64 KiB at a time, so data read at start-up in the same 64 KiB would bring the texts\n"
    "// into memory with it: they have a section of their own, starting on such a boundary.\n"
    "[[gnu::section(\"tavik_licence_texts\")]] alignas(65536) inline constexpr LicenceTexts\n"
    "    kLicenceTexts = {\n${initialisers}};\n")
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
