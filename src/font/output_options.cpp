// Reads the output options of the table-writing commands and writes their output.
#include "font/output_options.h"

#include <ostream>

#include "font/font_failure.h"
#include "font/settings_files.h"

// Turns the --format, --name and --output options into a format, a checked name and written
// output. An unknown format or an unfit name ends in a FontFailure that quotes what was given.
TableFormat ChosenFormat(const ParsedCommand& parsed) {
  const std::string format_name = parsed.Value("format") ? *parsed.Value("format") : "c";
  const std::optional<TableFormat> format = TableFormatNamed(format_name);
  if (!format)
    throw FontFailure("--format takes c, arduino, python, json, hex or bin, not \"" + format_name +
                      "\"");
  return *format;
}

std::string ChosenName(const ParsedCommand& parsed, const std::string& fallback) {
  const std::string* given = parsed.Value("name");
  // The fallback is returned unchecked, so callers must pass one that is fit to use.
  if (given == nullptr) return fallback;
  if (!IsIdentifier(*given))
    throw FontFailure("--name takes a C identifier (letters, digits, _), not \"" + *given + "\"");
  return *given;
}

void WriteOutput(const ParsedCommand& parsed, FontIo& io, const std::string& text) {
  if (const std::string* output = parsed.Value("output")) {
    // Replaces the file's whole contents and throws a FontFailure when that fails.
    WriteWholeFile(*output, text);
  } else {
    io.out << text;
  }
}
