// The version text the About window shows: a "FileVersion" value read as a date and build.
#pragma once

#include <string>
#include <string_view>

// Reads the value right to left: the last separator becomes "-", the others ".", and every
// group between the first and the last gets a leading "0" when it has fewer than two digits,
// so that year.month.day.build reads 2024.07.22-1. Any byte that is not a digit separates.
std::string VersionText(std::string_view file_version);
