// What the shell's completion offers: the words that may stand at the cursor of a partial
// tavik-font command line, listed by the program itself from its own table of commands, so
// that the completion script never falls behind the commands and options there are.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "font/options/command_line.h"

struct FontIo;

// The hidden first argument that asks for the listing; the help and the manual leave it out.
inline constexpr std::string_view kCompleteArgument = "--complete";

// The line that asks the shell for file names, which it completes itself; no name of a preset,
// font or module holds a "/".
inline constexpr std::string_view kFileNamesLine = "//files";

// `words` are the command line after the program's name up to the cursor, as bash splits it
// (the word at the cursor last, "=" after an option a word of its own). Prints the words that
// may replace the last one and begin with it, one a line, and kFileNamesLine where a file
// name may stand.
int CompleteCommandLine(std::span<const std::string> words, std::span<const Command> commands,
                        FontIo& io);
