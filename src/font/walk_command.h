// The walk: finding a display's wiring one bit at a time.
#pragma once

#include "font/command_line.h"
#include "font/font_program.h"

int Walk(const ParsedCommand& parsed, FontIo& io);
