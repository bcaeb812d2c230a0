// Parses a command's options.
#include "font/options/command_line.h"

#include <glib.h>

#include <algorithm>

#include "font/font_failure.h"

namespace {

bool Listed(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::string* ParsedCommand::Value(std::string_view option) const {
  const auto found = values.find(option);
  return found == values.end() ? nullptr : &found->second;
}

ParsedCommand ParseCommand(std::string_view command, std::span<const std::string> arguments,
                           const CommandOptions& options) {
  const std::string see_help = " (see tavik-font " + std::string(command) + " --help)";
  ParsedCommand parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || !argument.starts_with("-") || argument == "-") {
      if (!options.takes_operands)
        throw FontFailure(std::string(command) + " takes no operand " + Quoted(argument) +
                          see_help);
      parsed.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      parsed.help = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name =
        argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (!argument.starts_with("--") ||
        (!Listed(options.with_value, name) && !Listed(options.flags, name)))
      throw FontFailure(std::string(command) + ": unknown option " +
                        Escaped(argument.substr(0, equals)) + see_help);
    if (Listed(options.flags, name)) {
      if (equals != std::string::npos)
        throw FontFailure(std::string(command) + ": --" + name + " takes no value" + see_help);
      parsed.flags.insert(name);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    } else {
      throw FontFailure(std::string(command) + ": --" + name + " needs a value" + see_help);
    }
    if (!parsed.values.emplace(name, value).second)
      throw FontFailure(std::string(command) + ": --" + name + " is given twice");
  }
  return parsed;
}

std::u32string DecodeUtf8(const std::string& text, std::string_view what) {
  if (!g_utf8_validate_len(text.data(), text.size(), nullptr))
    throw FontFailure(std::string(what) + " is not UTF-8 text");
  std::u32string characters;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p))
    characters += static_cast<char32_t>(g_utf8_get_char(p));
  return characters;
}
