// Finds a named section in the bytes of an ELF file, so that data placed there at build time
// can be read back from the program's own file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The section's bytes inside `file`, found through the section headers and the section-name
// string table. 32- and 64-bit files of either byte order are read; anything else, a section
// with no bytes in the file, and any header, offset or size that does not fit give nullopt.
std::optional<std::span<const uint8_t>> FindElfSection(std::span<const uint8_t> file,
                                                       std::string_view name);
