// What `--help` prints for the program and for each command.
#pragma once

#include <optional>
#include <string_view>

std::string_view ProgramHelp();

// The help of a command, or nothing for a name that is no command.
std::optional<std::string_view> CommandHelp(std::string_view command);
