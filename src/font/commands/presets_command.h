// The presets command: the shipped and the user's presets, one line each.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int ListPresets(const ParsedCommand& parsed, FontIo& io);
