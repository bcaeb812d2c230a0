// The font command's verbs: "font show", "font check", "font add".
#pragma once

#include <vector>

#include "font/options/command_line.h"

const std::vector<Command>& FontCommands();
