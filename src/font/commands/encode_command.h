// The encode command: the code word that lights the segments named on the command line.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Encode(const ParsedCommand& parsed, FontIo& io);
