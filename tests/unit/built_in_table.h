// The built-in segment table as the window fills it with the catalogue's English names, for
// tests and benchmarks that need a real table without the catalogue.
#pragma once

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "core/segment_table.h"

// The segment names that have a pin edit, in the order the window lays them out and resets them.
inline constexpr std::array<std::string_view, 18> kPinSegmentNames = {
    "A1", "A2", "B", "C", "D1", "D2", "E", "F", "G1",
    "G2", "H", "J", "K", "L", "M", "N", "DP1", "DP2"};

// The default pin texts in the order of kPinSegmentNames.
inline const char* const kDefaultPinTexts[] = {"7",  "16", "6",  "5",  "4",  "15",
                                               "3",  "2",  "1",  "10", "14", "13",
                                               "12", "11", "9",  "8",  "0",  "17"};

// The English segment name of a catalogue identifier: "stra1" names "A1".
inline std::string EnglishSegmentName(std::string_view identifier) {
  std::string name(identifier.substr(3));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

inline TSeg BuiltInTable(TSegModel kind) {
  TSeg seg;
  FillSegmentTable(seg, EnglishSegmentName);
  seg.CurrentSegType = kind;
  return seg;
}
