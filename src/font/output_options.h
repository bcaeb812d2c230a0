// The options that say what a table-writing command writes and where: --format, --name,
// --output.
#pragma once

#include <string>

#include "font/command_line.h"
#include "font/font_program.h"
#include "font/table_formats.h"

// --format, c when not given.
TableFormat ChosenFormat(const ParsedCommand& parsed);

// --name, checked as a C identifier, or `fallback`.
std::string ChosenName(const ParsedCommand& parsed, const std::string& fallback);

// The whole output to --output, or to standard output without it.
void WriteOutput(const ParsedCommand& parsed, FontIo& io, const std::string& text);
