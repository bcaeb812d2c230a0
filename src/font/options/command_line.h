// The command line of the companion: a command, its options and its operands.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CommandOptions {
  std::vector<std::string_view> with_value;  // "--name VALUE" or "--name=VALUE"
  std::vector<std::string_view> flags;       // "--name"
  bool takes_operands = false;
};

struct ParsedCommand;
struct FontIo;

// A command of the companion: its name ("export", "font add"), options and what runs it.
struct Command {
  std::string_view name;
  CommandOptions options;
  int (*run)(const ParsedCommand&, FontIo&);
};

struct ParsedCommand {
  std::map<std::string, std::string, std::less<>> values;
  std::set<std::string, std::less<>> flags;
  std::vector<std::string> operands;
  bool help = false;  // "--help" or "-h" anywhere among the options

  const std::string* Value(std::string_view option) const;
  bool Flag(std::string_view flag) const { return flags.contains(flag); }
};

// Parses the arguments after the command's name. "--" ends the options. An unknown option, a
// missing value, an option given twice or an operand where none is taken is a FontFailure
// naming it.
ParsedCommand ParseCommand(std::string_view command, std::span<const std::string> arguments,
                           const CommandOptions& options);

// An argument's text as characters; a FontFailure naming `what` when it is not UTF-8.
std::u32string DecodeUtf8(const std::string& text, std::string_view what);
