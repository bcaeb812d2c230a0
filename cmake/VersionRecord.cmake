# The version record: built by a host tool from the values in core and placed into an
# allocated, read-only section of `tavik`, where the About window reads it back from the file.

add_executable(make_version_record ${PROJECT_SOURCE_DIR}/tools/make_version_record.cpp)
target_link_libraries(make_version_record PRIVATE tavik_core tavik_warnings)

set(version_record_bytes ${CMAKE_CURRENT_BINARY_DIR}/version_record.bin)
add_custom_command(
  OUTPUT ${version_record_bytes}
  COMMAND make_version_record ${version_record_bytes}
  DEPENDS make_version_record
  COMMENT "Writing the version record"
  VERBATIM)

# The section name is kept in core; read it from there so the two never disagree.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/core/version/version_record.h version_section_line
     REGEX "kVersionRecordSectionName = \"[^\"]+\"")
if(NOT version_section_line)
  message(FATAL_ERROR "kVersionRecordSectionName not found in src/core/version/version_record.h")
endif()
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" version_section_name "${version_section_line}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/src/core/version/version_record.h)

# The path goes into a C string and from there into an assembler string.
if(version_record_bytes MATCHES "[\"\\]")
  message(FATAL_ERROR "The build folder's path must not contain quotes or backslashes: "
                      "${CMAKE_CURRENT_BINARY_DIR}")
endif()
# "a": allocated, so strip keeps it; "R": retained even under --gc-sections, since no code
# refers to it. The assembler embeds the bytes, so the object depends on them explicitly.
set(version_record_source ${CMAKE_CURRENT_BINARY_DIR}/version_record_section.cpp)
file(CONFIGURE OUTPUT ${version_record_source} CONTENT
"// Generated: places the version record into its own section of the executable.
asm(\".pushsection ${version_section_name}, \\\"aR\\\", @progbits\\n\"
    \".balign 4\\n\"
    \".incbin \\\"${version_record_bytes}\\\"\\n\"
    \".popsection\\n\");
" @ONLY)
set_source_files_properties(${version_record_source} PROPERTIES
  OBJECT_DEPENDS ${version_record_bytes})
target_sources(tavik PRIVATE ${version_record_source})

# End-to-end checks of the record: read back from the built executable by an independent
# reader, and compared with what GNU windres writes for the same values.
if(TAVIK_BUILD_TESTS)
  enable_testing()
  add_test(NAME e2e.version_record
           COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/e2e/read_version_record.py
                   $<TARGET_FILE:tavik> --expect-product Tavik --expect-version ${PROJECT_VERSION})
  add_test(NAME e2e.version_record_windres
           COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/check_windres.sh
                   $<TARGET_FILE:make_version_record> ${PROJECT_VERSION})
  set_tests_properties(e2e.version_record_windres PROPERTIES SKIP_RETURN_CODE 77)
endif()
