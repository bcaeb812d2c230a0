// The remap command: code words of one wiring re-encoded for another.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Remap(const ParsedCommand& parsed, FontIo& io);
