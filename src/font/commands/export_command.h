// The export command: a whole character table under the wiring and the font, in a format
// firmware and scripts take.
#pragma once

#include "font/font_io.h"
#include "font/options/command_line.h"

int Export(const ParsedCommand& parsed, FontIo& io);
