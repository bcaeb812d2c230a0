// Arrays read as people paste them: every way of writing the same four digits reads to the same
// words, labels come from the comments that name one character, and text that is no array, or
// a broken one, is said to be so in one line.
#include <gtest/gtest.h>

#include "core/tables/pasted_array.h"

namespace {

// Feeds pasted text to ReadPastedArrays and checks the arrays it returns, with their names,
// values, labels and lines, or the problem it reports. Values and Labels flatten the entries so
// that one comparison covers a whole array. The tests go from accepted notations through nested
// arrays, character names and hex listings to broken text.
std::vector<uint64_t> Values(const PastedArray& array) {
  std::vector<uint64_t> values;
  for (const PastedEntry& entry : array.entries) values.push_back(entry.value);
  return values;
}

// A missing label becomes "?", so an entry really labelled "?" would look the same; no text below
// has one.
std::u32string Labels(const PastedArray& array) {
  std::u32string labels;
  for (const PastedEntry& entry : array.entries) labels += entry.label.value_or(U'?');
  return labels;
}

TEST(PastedArray, EveryWayOfWritingAnArrayReadsToTheSameWords) {
  struct Case {
    const char* what;
    std::string text;
    std::string name;
    // A comment gives a label when it is the character alone or quotes it: 48 '0' gives 0, and 2
    // '2' like 'Z' gives 2, the first quoted one. The comment "3 is three" does neither, so that
    // table expects 012?. One comment can also serve a whole row, its characters handed out in
    // order.
    std::u32string labels;  // "?" for an entry without one
    // The width of the declared element type: 8 for byte, uint8_t, unsigned char and a Python
    // bytes literal, 16 for uint16_t. Rows that leave it out expect 0, as their text declares no
    // type.
    int declared_bits = 0;
  };
  // Each text holds the words 63, 6, 91 and 79 in some notation. In the mixed row 0133 is octal,
  // 64 + 3 * 8 + 3 = 91, the same as 0x5B.
  const Case cases[] = {
      {"C with PROGMEM and line comments",
       "#include <avr/pgmspace.h>\n"
       "// digits 0 to 3\n"
       "static const uint8_t digits[] PROGMEM = {\n"
       "  0x3F, // 0\n  0x06, // 1\n  0x5B, // 2\n  0x4F  // 3\n};\n",
       "digits", U"0123", 8},
      {"C with block comments after the entries, upper-case hexadecimal and suffixes",
       "const static byte charTable[4] = {0X3FU, /* 0 */ 0x06u, /* 1 */ 0x5bUL, /* 2 */ 0x4F /* 3 "
       "*/};",
       "charTable", U"0123", 8},
      {"block comments before the entries",
       "uint16_t seg[] = {\n  /* 0 */ 0x3F,\n  /* 1 */ 0x06,\n  /* 2 */ 0x5B,\n  /* 3 */ 0x4F,\n};",
       "seg", U"0123", 16},
      {"Arduino B-literals, one row named by one comment",
       "byte numbers[4] = {B00111111, B00000110, B01011011, B01001111}; // 0 1 2 3\n", "numbers",
       U"0123", 8},
      {"longer comments that quote the character",
       "const byte map[] = {\n  B00111111, // 48 '0'\n  B00000110, // \"1\" one\n"
       "  B01011011, // 2 '2' like 'Z'\n  B01001111, // 3 is three\n};",
       "map", U"012?", 8},
      {"binary, decimal and C's octal mixed", "unsigned char t[] = { 0b00111111, 6, 0133, 0x4f };",
       "t", U"????", 8},
      {"Python with comments", "SEG = [\n    0x3F, 0x06,  # 0 1\n    0x5B, 0x4F,  # 2 3\n]\n",
       "SEG", U"0123"},
      {"a JSON array of numbers under a key", "{\"font\": [63, 6, 91, 79]}", "font", U"????"},
      {"a JSON array of strings", "[\"0x3F\", \"0x06\", \"0x5B\", \"0x4F\"]", "", U"????"},
      {"a JSON object from character to word",
       "{\"codes\": {\"0\": 63, \"1\": 6, \"2\": 91, \"3\": 79}}", "codes", U"0123"},
      {"a Python bytes literal, as MicroPython drivers keep their tables",
       "_SEGMENTS = bytearray(b'\\x3F\\x06\\x5b\\x4F')  # 0-3\n\"\"\"\n  A\n F B\n\"\"\"\n",
       "_SEGMENTS", U"????", 8},
      {"a plain list with blanks and commas", "0x3F 0x06,0x5B\n0x4F\n", "", U"????"},
      {"tavik-font's own hex listing, with a mark of UTF-8, CRLF and a blank line",
       "\xEF\xBB\xBF"
       "0x3F 0\r\n0x06 1\r\n\r\n0x5B 2\r\n0x4F 3\r\n",
       "", U"0123"},
  };
  for (const Case& c : cases) {
    // Adds the row's description to a failure, since the checks below do not name the row
    // themselves.
    SCOPED_TRACE(c.what);
    const PastedArrays read = ReadPastedArrays(c.text);
    ASSERT_EQ(read.problem, "");
    // Has to stop the test on failure, because the lines below index the first array.
    ASSERT_EQ(read.arrays.size(), 1u);
    EXPECT_EQ(Values(read.arrays[0]), (std::vector<uint64_t>{0x3F, 0x06, 0x5B, 0x4F}));
    EXPECT_EQ(read.arrays[0].name, c.name);
    EXPECT_EQ(Labels(read.arrays[0]), c.labels);
    EXPECT_EQ(read.arrays[0].declared_bits, c.declared_bits);
  }
}

TEST(PastedArray, SeveralArraysAreTold_SubscriptsAndCodeAreNot) {
  const PastedArrays read = ReadPastedArrays(
      "const uint8_t pins[4] = {2, 3, 4, 5};\n"
      "const uint16_t font[2][2] = {{0x1, 0x2}, {0x3, 0x4}};\n"
      "void loop() { for (int i = 0; i < 4; i++) { show(font[i][0]); } }\n"
      "letters = ['A', 'b']\n");
  ASSERT_EQ(read.problem, "");
  // The pins array and the two inner rows of font make three. Subscripts, the loop's braces and
  // the list of quoted letters add none.
  ASSERT_EQ(read.arrays.size(), 3u);
  EXPECT_EQ(read.arrays[0].name, "pins");
  EXPECT_EQ(read.arrays[1].name, "font[0]");
  EXPECT_EQ(read.arrays[2].name, "font[1]");
  EXPECT_EQ(Values(read.arrays[2]), (std::vector<uint64_t>{3, 4}));
  EXPECT_EQ(read.arrays[1].line, 2);
  // The index counts from 0 but the line from 1: this is 0x4, the second entry of font[1].
  EXPECT_EQ(EntryPosition(read.arrays[2], 1), "the entry at index 1 (line 2)");
}

TEST(PastedArray, CharacterNamesOfLabels) {
  EXPECT_EQ(CharacterNamed("A"), U'A');
  // Blanks around a name are dropped, so a blank itself can only be given by its word.
  EXPECT_EQ(CharacterNamed(" space "), U' ');
  EXPECT_EQ(CharacterNamed("backslash"), U'\\');
  EXPECT_EQ(CharacterNamed("U+00B0"), U'\u00B0');
  EXPECT_EQ(CharacterNamed("'-'"), U'-');
  EXPECT_EQ(CharacterNamed("\u00B0"), U'\u00B0');
  // U+D800 is a surrogate and U+110000 lies past the last code point, U+10FFFF, so neither is a
  // character; \x01 is a control character.
  for (const char* not_one : {"", "AB", "0x3F", "digit 7", "U+D800", "U+110000", "\x01"})
    EXPECT_EQ(CharacterNamed(not_one), std::nullopt) << not_one;
}

// The listing names characters the token reader would take for comments or numbers; a text
// that is not a listing on every line stays a plain list.
TEST(PastedArray, AHexListingNamesItsCharacters) {
  const PastedArrays listing = ReadPastedArrays("0x00 space\n0x22 \"\n0x49 #\n0x64 backslash\n");
  ASSERT_EQ(listing.arrays.size(), 1u);
  EXPECT_EQ(Values(listing.arrays[0]), (std::vector<uint64_t>{0x00, 0x22, 0x49, 0x64}));
  EXPECT_EQ(Labels(listing.arrays[0]), U" \"#\\");
  EXPECT_EQ(listing.arrays[0].entries[3].line, 4);
  // In the first text a second number follows where a single character would have to stand. In the
  // second, 91 is not hexadecimal, and that one line turns the whole text into a plain list: four
  // lines of two numbers give 8 entries, none labelled.
  const std::pair<const char*, std::size_t> plain_lists[] = {{"0x3F 0x06\n0x5B 0x4F\n", 4},
                                                             {"0x3F 0\n0x06 1\n91 2\n0x4F 3\n", 8}};
  for (const auto& [text, entries] : plain_lists) {
    const PastedArrays read = ReadPastedArrays(text);
    ASSERT_EQ(read.arrays.size(), 1u) << text;
    EXPECT_EQ(read.arrays[0].entries.size(), entries) << text;
    EXPECT_EQ(Labels(read.arrays[0]), std::u32string(entries, U'?')) << text;
  }
}

TEST(PastedArray, BrokenTextIsSaidInOneLine) {
  // Something left open is reported with the line it was opened on, not the line where the text
  // ends. 08 fails because a leading zero means octal, which has no digit 8. The long number of
  // 102 characters is cut to its first 24, "0x" and 22 times G, followed by three dots.
  const std::pair<std::string, std::string> cases[] = {
      {"int a[] = {1, 2, /* three", "the comment opened on line 1 never ends"},
      {"int a[] = {1, 2,\n3,", "the \"{\" opened on line 1 is never closed"},
      {"x = [1, 2}\n", "line 1: \"}\" closes the \"[\" of line 1"},
      {"1, 2 ]", "line 1: \"]\" closes nothing"},
      {"[0x3F, 08, 0x06]", "line 1: \"08\" is no number"},
      {"s = \"open", "the string opened on line 1 never ends"},
      // What a message repeats is cut short and shows no control character.
      {"[1, 0x" + std::string(100, 'G') + "]",
       "line 1: \"0x" + std::string(22, 'G') + "...\" is no number"},
  };
  for (const auto& [text, problem] : cases) {
    EXPECT_EQ(ReadPastedArrays(text).problem, problem) << text;
  }
  // No array, and numbers wider than 64 bits, are for the reader to judge.
  EXPECT_TRUE(ReadPastedArrays("int main() { return 0; }").arrays.empty());
  EXPECT_TRUE(ReadPastedArrays("").arrays.empty());
  // The string literal is split because \x takes every hexadecimal digit that follows, so the 0 of
  // 0x3F would otherwise join the escape.
  const PastedArrays wide = ReadPastedArrays(
      "[0x1FFFFFFFFFFFFFFFFF, \"\x1b"
      "0x3F\"]");
  ASSERT_EQ(wide.arrays.size(), 1u);
  // A number too wide for the field becomes the largest value instead of wrapping round to a
  // small, plausible one.
  EXPECT_EQ(wide.arrays[0].entries[0].value, UINT64_MAX);
  EXPECT_EQ(wide.arrays[0].entries[1].value, 0x3Fu);
  // The entry's text keeps its quotes and shows the escape character as \x1B, while the value
  // beside it is still read as 0x3F.
  EXPECT_EQ(wide.arrays[0].entries[1].text, "\"\\x1B0x3F\"");
}

}  // namespace
