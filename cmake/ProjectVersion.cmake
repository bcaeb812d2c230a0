# The version is typed once, in project() in the top-level CMakeLists.txt. This writes it into a
# header for core, whose version record the executable carries; the metainfo check
# (Install.cmake), the package (Package.cmake) and the tests read PROJECT_VERSION too.
#
# Included from src/core/CMakeLists.txt.

# A version record holds four 16-bit numbers, written here as C++ literals.
foreach(part MAJOR MINOR PATCH TWEAK)
  set(number "${PROJECT_VERSION_${part}}")
  if(NOT number MATCHES "^(0|[1-9][0-9]*)$" OR number GREATER 65535)
    message(FATAL_ERROR "The project's version \"${PROJECT_VERSION}\" must be four numbers "
                        "from 0 to 65535 without leading zeros, e.g. 2024.7.22.1")
  endif()
endforeach()

set(project_version_header ${PROJECT_BINARY_DIR}/generated/core/project_version.h)
file(CONFIGURE OUTPUT ${project_version_header} CONTENT
"// Generated from the project's version in CMakeLists.txt, the one place it is typed.
#pragma once

#include <cstdint>

inline constexpr uint16_t kProjectVersionNumbers[4] = {
    @PROJECT_VERSION_MAJOR@, @PROJECT_VERSION_MINOR@, @PROJECT_VERSION_PATCH@, @PROJECT_VERSION_TWEAK@};
inline constexpr char kProjectVersionText[] = \"@PROJECT_VERSION@\";
" @ONLY)
target_include_directories(tavik_core PUBLIC ${PROJECT_BINARY_DIR}/generated)
