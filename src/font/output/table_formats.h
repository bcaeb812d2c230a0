// The character tables of the export in the formats firmware and scripts take.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/segments/segment_table.h"
#include "font/output/source_names.h"

enum class TableFormat { C, Arduino, Python, Json, Hex, Bin };

// Every format by the name --format takes, in the order the help and the manual list them.
// The help, the parser and the manual's check all read this list.
struct TableFormatName {
  std::string_view name;
  TableFormat format;
};
inline constexpr std::array<TableFormatName, 6> kTableFormats = {{
    {"c", TableFormat::C},
    {"arduino", TableFormat::Arduino},
    {"python", TableFormat::Python},
    {"json", TableFormat::Json},
    {"hex", TableFormat::Hex},
    {"bin", TableFormat::Bin},
}};

// The names of kTableFormats, in its order.
std::vector<std::string_view> TableFormatNames();

// The format of a name of kTableFormats; nothing for another name.
std::optional<TableFormat> TableFormatNamed(std::string_view name);

// The language of a format that writes source code, whose name must suit it; nothing for the
// data formats.
std::optional<SourceLanguage> SourceLanguageOf(TableFormat format);

struct TableRow {
  char32_t character;
  uint32_t word;
};

struct TableHeading {
  std::string name;  // the array's or list's name (C, Arduino, Python)
  TSegModel kind = tmSeg8;
  TSegConfig polarity = tcCC;
};

// The whole table in one format. The C forms are whole headers (see CArraySource) of the
// smallest unsigned type of the kind's width, four words a row, each row's characters in a
// comment; bin is the words little-endian, 1, 2 or 4 bytes each. `heading.name` must be fit
// for the format (see SourceNameProblem).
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

// Rows of words, four a row, each row followed by a comment (after `comment_start`) that
// joins the labels of its words; the comment of a short last row lines up with the others.
struct ArrayWord {
  uint32_t word;
  std::string label;
};
std::string WordRows(std::string_view indent, TSegModel kind, const std::vector<ArrayWord>& words,
                     std::string_view comment_start);

// A whole header that compiles as it stands in C99 and later, in C++ and, for Arduino, with
// AVR's toolchain: `description` as its first comment, an include guard named after the array,
// the includes its types need, and the array `element_type name dimensions` ("[16]", or
// "[4][8]" for frames) as static const data (in flash for Arduino), marked as possibly unused
// so that a unit which includes it without using it still builds with -Werror. `rows` is the
// initialiser's body, each line indented and ending in a newline. `format` is C or Arduino.
std::string CArraySource(TableFormat format, std::string_view description,
                         std::string_view element_type, std::string_view name,
                         std::string_view dimensions, std::string_view rows);

// A Python module that binds `name` to the list `rows` ("    " indented lines).
std::string PythonListSource(std::string_view description, std::string_view name,
                             std::string_view rows);

// A one-dimensional array of words in C or Arduino form, its element type the kind's.
std::string CWordArraySource(TableFormat format, std::string_view description,
                             std::string_view name, TSegModel kind,
                             const std::vector<ArrayWord>& words);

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

// "uint8_t", "uint16_t" or "uint32_t" for the kind's code word.
std::string_view WordType(TSegModel kind);
