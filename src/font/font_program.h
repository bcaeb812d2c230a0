// The companion's commands, run on given streams so that a whole run can be checked in-process.
#pragma once

#include <span>
#include <string>

#include "font/font_io.h"

// Runs the command line after the program's name; returns the exit status.
int RunFontProgram(std::span<const std::string> arguments, FontIo& io);
