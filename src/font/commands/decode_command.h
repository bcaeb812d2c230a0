// The decode command: what code words show under the wiring, drawn and named.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Decode(const ParsedCommand& parsed, FontIo& io);
