// The import command: a pasted array re-encoded for another wiring, or kept as a font file.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Import(const ParsedCommand& parsed, FontIo& io);
