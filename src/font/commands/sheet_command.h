// The sheet command: a picture of a whole character table under the wiring and the font.
#pragma once

#include <cstddef>

#include "font/font_io.h"
#include "font/options/command_line.h"

// A sheet of more characters than this would be an image of hundreds of megabytes.
inline constexpr std::size_t kMaxSheetCharacters = 1024;

int Sheet(const ParsedCommand& parsed, FontIo& io);
