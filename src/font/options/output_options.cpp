// Reads the output options of the table-writing commands and writes their output.
#include "font/options/output_options.h"

#include <ostream>

#include "core/base/message_text.h"
#include "font/font_failure.h"
#include "font/options/wiring_choice.h"
#include "font/output/output_files.h"

// Interprets --format, --name and --output for commands that write a table, and delivers the
// finished text. The format is chosen first, because ChosenName needs it to know which language's
// naming rules apply. WriteOutput takes the whole text at once, so nothing reaches the output
// until the caller has built all of it.
std::optional<std::string> OutputOption(const ParsedCommand& parsed) {
  const std::string* output = parsed.Value("output");
  if (output == nullptr) return std::nullopt;
  if (output->empty()) throw FontFailure("--output needs a file name, not an empty text");
  return *output;
}

TableFormat ChosenFormat(const ParsedCommand& parsed) {
  const std::string format_name = parsed.Value("format") ? *parsed.Value("format") : "c";
  const std::optional<TableFormat> format = TableFormatNamed(format_name);
  if (!format) {
    std::string message = "--format takes ";
    message += ChoiceSentence(TableFormatNames(), "or");
    message += ", not \"";
    message += format_name;
    message += '"';
    throw FontFailure(message);
  }
  return *format;
}

std::string ChosenName(const ParsedCommand& parsed, TableFormat format,
                       const std::string& fallback) {
  const std::string* given = parsed.Value("name");
  if (given == nullptr) return fallback;
  // A format without a source language skips the check, so the name passes as given. The fallback
  // above is returned unchecked too, so callers must pass one that suits the format.
  if (const std::optional<SourceLanguage> language = SourceLanguageOf(format)) {
    if (const std::optional<std::string> problem = SourceNameProblem(*given, *language))
      throw FontFailure("--name " + Quoted(*given) + " cannot name the " +
                        (parsed.Value("format") ? *parsed.Value("format") : std::string("c")) +
                        " table: " + *problem);
  }
  return *given;
}

void WriteOutput(const ParsedCommand& parsed, FontIo& io, const std::string& text) {
  const std::optional<std::string> output = OutputOption(parsed);
  if (!output) {
    io.out << text;
    return;
  }
  // The target is checked before writing, and WriteOutputFile takes that result along with the
  // path as the user typed it.
  const OutputTarget target = CheckedOutput(*output);
  WriteOutputFile(target, *output, text);
}
