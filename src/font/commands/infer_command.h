// The infer command: the wiring a pasted table of code words was written for.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Infer(const ParsedCommand& parsed, FontIo& io);
