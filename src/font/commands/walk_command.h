// The walk: finding a display's wiring one bit at a time.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Walk(const ParsedCommand& parsed, FontIo& io);
