// The options that say what a table-writing command writes and where: --format, --name,
// --output.
#pragma once

#include <optional>
#include <string>

#include "font/font_io.h"
#include "font/options/command_line.h"
#include "font/output/table_formats.h"

// The value of --output, or nothing when it is not given; a FontFailure for an empty one.
std::optional<std::string> OutputOption(const ParsedCommand& parsed);

// --format, c when not given.
TableFormat ChosenFormat(const ParsedCommand& parsed);

// --name, checked as a name of the language `format` writes (any text for the data formats),
// or `fallback`.
std::string ChosenName(const ParsedCommand& parsed, TableFormat format,
                       const std::string& fallback);

// The whole output to --output, or to standard output without it. The file is written by the
// companion's one rule for files, never onto the settings file the command reads.
void WriteOutput(const ParsedCommand& parsed, FontIo& io, const std::string& text);
