// The version text: a stored file version read as a date with a build number.
#include <gtest/gtest.h>

#include <string>

#include "core/version/version_text.h"

namespace {

TEST(VersionText, FormsDateAndBuildFromTheFileVersion) {
  struct Case {
    std::string file_version;
    std::string text;
  };
  const Case cases[] = {
      {"2024.7.22.1", "2024.07.22-1"},
      {"2024.12.3.15", "2024.12.03-15"},
      {"1.0.0.0", "1.00.00-0"},
      {"2024.7.22", "2024.07-22"},
      {"1.2", "1-2"},
      {"1..2", "1.0-2"},
      {"7", "7"},
      {"", ""},
      // Middle groups are padded to two digits only; wider ones keep their width.
      {"1.2.3.4.5", "1.02.03.04-5"},
      {"10.100.5", "10.100-5"},
      // The last separator is the hyphen even when nothing follows it.
      {"2024.7.22.", "2024.07.22-"},
      {".", "-"},
      {"..", ".0-"},
      {".1", "-1"},
      // Any byte that is not a digit separates, so a leading letter makes the first number
      // a middle group.
      {"2024-7-22", "2024.07-22"},
      {"v1.2", ".01-2"},
      // Each byte of a multi-byte character is a separator of its own.
      {"1\xC2\xB7"
       "2",
       "1.0-2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VersionText(c.file_version), c.text) << "file version \"" << c.file_version << '"';
}

}  // namespace
