// The streams and folders a run of the companion works with, so that a whole run can be checked
// in-process.
#pragma once

#include <iosfwd>

#include "font/options/settings_files.h"

struct FontIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  SearchFolders folders;
  bool answers_from_terminal = false;  // the walk's answers are typed, not piped in
};
