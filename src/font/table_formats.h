// The character tables of the export in the formats firmware and scripts take.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/segment_table.h"

enum class TableFormat { C, Arduino, Python, Json, Hex, Bin };

// "c", "arduino", "python", "json", "hex", "bin"; nothing for another name.
std::optional<TableFormat> TableFormatNamed(std::string_view name);

struct TableRow {
  char32_t character;
  uint32_t word;
};

struct TableHeading {
  std::string name;  // the array's or list's name (C, Arduino, Python)
  TSegModel kind = tmSeg8;
  TSegConfig polarity = tcCC;
};

// The whole table in one format. The C forms use the smallest unsigned type of the kind's
// width, four words a row, each row's characters in a comment; bin is the words little-endian,
// 1, 2 or 4 bytes each.
std::string FormatTable(TableFormat format, const TableHeading& heading,
                        const std::vector<TableRow>& rows);

// Frames of words, as for an animation: a two-dimensional C or Arduino array
// [frames][words], a Python list of lists and a JSON array of arrays with one frame a row,
// hex with one frame a line, or bin frame after frame. Each label is its frame's comment.
struct WordFrames {
  std::vector<std::vector<uint32_t>> words;  // every frame as long as the first
  std::vector<std::string> labels;
};
std::string FormatWordFrames(TableFormat format, const TableHeading& heading,
                             const WordFrames& frames);

// A C array of words, four a row, each row followed by the comment `row_comment` gives it
// (the indexes of its first and last word are passed).
struct ArrayWord {
  uint32_t word;
  std::string label;
};
std::string FormatCArray(std::string_view type_and_name, std::string_view qualifier, TSegModel kind,
                         const std::vector<ArrayWord>& words,
                         std::string_view comment_start = "//");

// A list of words in one format: a C or Arduino array or a Python list with the labels of
// each row as a comment, a JSON array, hex words on one line, or bin.
std::string FormatWordList(TableFormat format, const TableHeading& heading,
                           const std::vector<ArrayWord>& words);

// How a character is named where it is shown to a reader (comments, reports): itself when it
// is visible and harmless, "space", "backslash", or "U+" and its code.
std::string CharacterName(char32_t character);

// Characters named so, separated by blanks: "O space U+0007".
std::string ListOfCharacters(std::u32string_view characters);

// The character in UTF-8.
std::string Utf8(char32_t character);

// A C identifier (letters, digits, "_", not starting with a digit).
bool IsIdentifier(std::string_view name);

// "uint8_t", "uint16_t" or "uint32_t" for the kind's code word.
std::string_view WordType(TSegModel kind);
