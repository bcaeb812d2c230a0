// The modules command: the user's and the shipped modules, one line each.
#pragma once

#include "font/font_program.h"
#include "font/options/command_line.h"

int ListModules(const ParsedCommand& parsed, FontIo& io);
