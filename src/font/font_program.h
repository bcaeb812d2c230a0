// The companion's commands, run on given streams so that a whole run can be checked in-process.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "font/options/settings_files.h"

struct FontIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  SearchFolders folders;
  bool answers_from_terminal = false;  // the walk's answers are typed, not piped in
};

// Runs the command line after the program's name; returns the exit status.
int RunFontProgram(std::span<const std::string> arguments, FontIo& io);
