// The text command: text, a scrolling text or animation frames on a display of several digits,
// as the code words that show them.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Text(const ParsedCommand& parsed, FontIo& io);
