// Arrays of code words as people paste them from someone else's code: C, C++ and Arduino
// declarations (PROGMEM, hexadecimal, binary, Arduino's B-literals, decimal and C's octal, with
// both comment styles), Python lists, JSON arrays (numbers, or strings such as "0x3F") and
// objects that map one character to a word, and a plain list of words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PastedEntry {
  // The number as written; a number wider than 64 bits reads as UINT64_MAX, wider than any word.
  uint64_t value = 0;
  // As written, for messages: "0x3F", "B00111111", "\"0x3F\""; escaped as Escaped does, and
  // a text longer than any number of a display cut short.
  std::string text;
  int line = 0;
  // The character a comment beside the entry names ("/* A */", "// 7", "// space").
  std::optional<char32_t> label;
};

struct PastedArray {
  std::string name;  // empty for a plain list or an array nothing names
  int line = 0;      // where it opens
  // The width of the declared element type (uint8_t, byte: 8; uint16_t, word: 16; uint32_t,
  // long: 32); 0 when none is declared.
  int declared_bits = 0;
  std::vector<PastedEntry> entries;
};

struct PastedArrays {
  std::vector<PastedArray> arrays;  // in the order they open
  std::string problem;              // one line when the text cannot be read: nothing else holds
};

// Every array of words in `text`. A bracketed list is an array when it holds nothing but numbers
// or strings that are numbers, separated by commas; a text with no brackets at all that holds
// nothing but such numbers is one plain list. A comment after an entry that names one character
// labels it; a comment that ends a row names one character per entry of the row; when an array's
// first such comment stands before its first entry, each labels the entry after it instead.
// A text whose every line is a word with 0x in front and the character it draws ("0x3F 0",
// "0x00 space"), as tavik-font export --format hex writes, is one array labelled by them.
PastedArrays ReadPastedArrays(std::string_view text);

// The character a label comment names: one character, "space", "backslash", U+ and a code, or
// one character between quotes; nothing for any other text.
std::optional<char32_t> CharacterNamed(std::string_view name);

// "line 12" or "entry 5 on line 12": where an entry stands, for messages.
std::string EntryPosition(const PastedArray& array, std::size_t index);

// How the user names an array in messages: its name in quotes, or "the array on line N".
std::string ArrayTitle(const PastedArray& array);
