// The process environment as the program reads it.
#pragma once

#include <string>
#include <string_view>

// The value of an environment variable; an unset variable reads as the empty string.
std::string EnvironmentVariable(std::string_view name);

// The real path of the running executable's file, or empty when it cannot be found.
std::string ExecutablePath();
