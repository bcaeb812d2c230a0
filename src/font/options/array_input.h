// The array the import and infer commands read: FILE or "-" for standard input, --array NAME
// when the text holds several, and the characters its entries stand for (--chars, --start, or
// the labels of its comments).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/tables/pasted_array.h"
#include "core/tables/wiring_inference.h"
#include "font/font_io.h"
#include "font/options/command_line.h"

// Pasted source is small; a larger input is no array to read, and stops the reading early.
inline constexpr std::size_t kMaxArrayTextBytes = 1024 * 1024;

struct ArrayInput {
  std::optional<std::string> path;  // nothing for standard input
  std::string source;               // how messages name it: "\"lib.h\"" or "standard input"
  PastedArray array;
};

// The one operand of `command` read as source text and the array chosen from it. A FontFailure
// with one line when the input is missing, not a regular file, larger than kMaxArrayTextBytes,
// binary, holds no array, or holds several and --array picks none of them.
ArrayInput ReadArrayInput(const ParsedCommand& parsed, FontIo& io, std::string_view command);

// The words of the array, each within `bits` bits (`what` names that width: "8 segments");
// a FontFailure naming the first entry that is wider.
std::vector<uint32_t> WordsWithin(const ArrayInput& input, int bits, const std::string& what);

// The width of the array's words: 8, 16 or 24 bits by its largest value (and a 16-bit type
// declared); a FontFailure naming an entry wider than any display's word.
int WordBits(const ArrayInput& input);

// The layout --chars or --start give (--chars with fewer characters than entries is refused),
// else the labels when every entry that lights anything under `bits` has one; nothing
// otherwise.
std::optional<CharacterLayout> GivenLayout(const ParsedCommand& parsed, const ArrayInput& input,
                                           int bits);
