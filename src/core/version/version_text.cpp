// The version text the About window shows: a "FileVersion" value read as a date and build.
#include "core/version/version_text.h"

#include <algorithm>

std::string VersionText(std::string_view file_version) {
  // Built back to front and reversed once, so each step only appends.
  std::string reversed;
  bool first_separator = true;
  int digit_count = 0;
  for (auto it = file_version.rbegin(); it != file_version.rend(); ++it) {
    const char byte = *it;
    if (byte >= '0' && byte <= '9') {
      reversed.push_back(byte);
      ++digit_count;
      continue;
    }
    // The group to the right of the last separator is the build number; it keeps its width.
    if (digit_count < 2 && !first_separator) reversed.push_back('0');
    if (first_separator) {
      reversed.push_back('-');
      first_separator = false;
    } else {
      reversed.push_back('.');
    }
    digit_count = 0;
  }
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}
