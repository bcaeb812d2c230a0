// Font files: the lines a person writes, the problems each bad line gives, files that are no
// font at all, and how a file lays its shapes over the built-in font.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>

#include "core/base/glib_ownership.h"
#include "core/base/message_text.h"
#include "core/characters/font_file.h"

namespace {

PlaceSet Places(std::initializer_list<SegmentPlace> places) {
  PlaceSet set = 0;
  for (SegmentPlace place : places) set |= PlaceBit(place);
  return set;
}

TEST(FontFile, LinesCommentsAndEscapes) {
  const FontFile file = ParseFontText(
      "\xEF\xBB\xBF# my own\r\n"
      "kinds 8 7\r\n"
      "  U+00B0 = A1 B F G1   # degree\r\n"
      "\xC2\xB5 = B C F G1\n"  // a micro sign written as itself
      "U+0023 = B C E F G1\n"
      "= = D1 G1\n"
      "U+0020 =\n"
      "\n"
      "kinds 16 17 18\n"
      "o =\n"
      "[ = A2 D2 J M\n");
  ASSERT_TRUE(file.problems.empty()) << file.problems.front().message;
  ASSERT_EQ(file.sections.size(), 2u);
  EXPECT_EQ(file.sections[0].kinds, (std::vector<TSegModel>{tmSeg7, tmSeg8}));
  EXPECT_EQ(file.sections[0].line, 2);
  const std::vector<FontFileEntry>& seven = file.sections[0].entries;
  ASSERT_EQ(seven.size(), 5u);
  EXPECT_EQ(seven[0].line, 3);
  EXPECT_EQ(seven[0].character, U'\u00B0');
  EXPECT_EQ(seven[0].places, Places({kPlaceA1, kPlaceB, kPlaceF, kPlaceG1}));
  EXPECT_EQ(seven[1].character, U'\u00B5');
  EXPECT_EQ(seven[2].character, U'#');
  EXPECT_EQ(seven[3].character, U'=');
  EXPECT_EQ(seven[4].character, U' ');
  EXPECT_EQ(seven[4].places, 0u);

  SegmentFont font = SegmentFont::BuiltIn();
  ApplyFontFile(file, font);
  // A bar named by its left half is the whole bar where it is one piece, as built-in shapes are.
  EXPECT_EQ(font.ShapeOf(U'\u00B0', tmSeg8),
            Places({kPlaceA1, kPlaceA2, kPlaceB, kPlaceF, kPlaceG1, kPlaceG2}));
  EXPECT_EQ(font.ShapeOf(U'#', tmSeg7),
            Places({kPlaceB, kPlaceC, kPlaceE, kPlaceF, kPlaceG1, kPlaceG2}));
  EXPECT_EQ(font.ShapeOf(U' ', tmSeg7), 0u) << "the blank stays, with no places";
  EXPECT_EQ(font.ShapeOf(U'o', tmSeg16), std::nullopt) << "an empty line takes it out";
  EXPECT_EQ(font.ShapeOf(U'o', tmSeg15), SegmentFont::BuiltIn().ShapeOf(U'o', tmSeg15));
  EXPECT_EQ(font.ShapeOf(U'#', tmSeg18), SegmentFont::BuiltIn().ShapeOf(U'#', tmSeg18));
  EXPECT_EQ(CharactersOfFile(file), U" #=[o\u00B0\u00B5");
}

TEST(FontFile, EveryBadLineIsReportedWithItsNumber) {
  struct Case {
    std::string line;  // after "kinds 7 8" and "1 = B C" on lines 1 and 2
    std::string message;
  };
  const Case cases[] = {
      {"X = A1 Q",
       "unknown place \"Q\" (places are A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP1 DP2)"},
      {"X = A2", "7 or 8 segments have no place A2"},
      {"X = H", "7 or 8 segments have no place H"},
      {"1 = C", "\"1\" is given twice for 7 segments (first on line 2)"},
      {"X A1", "expected \"=\" after the character, as in \"A = A1 B C E F G1\""},
      {"X", "expected \"=\" after the character, as in \"A = A1 B C E F G1\""},
      {"AB = A1", "\"AB\" is not one character (write any character as U+ and its code)"},
      {"U+ZZ = A1", "\"U+ZZ\" is no character code (U+ and 1 to 6 hexadecimal digits)"},
      {"U+1234567 = A1", "\"U+1234567\" is no character code (U+ and 1 to 6 hexadecimal digits)"},
      // A code is refused for what it is, and a control character written as itself is refused
      // as its code is.
      {"U+D800 = A1", "\"U+D800\" is half of a UTF-16 pair (a surrogate), no character"},
      {"U+110000 = A1", "\"U+110000\" is beyond the last character, U+10FFFF"},
      {"U+0000 = A1", "\"U+0000\" is a control character, no character of a font"},
      {"U+0009 = A1", "\"U+0009\" is a control character, no character of a font"},
      {"U+007F = A1", "\"U+007F\" is a control character, no character of a font"},
      {"U+009B = A1", "\"U+009B\" is a control character, no character of a font"},
      {"\x7F = A1", "\"\\x7F\" is a control character, no character of a font"},
      {"\xC2\x9B = A1", "\"\\u009B\" is a control character, no character of a font"},
      // What a message repeats of a line shows no control character and is cut short.
      {"\x1B]0;x\x07 = A1",
       "\"\\x1B]0;x\\x07\" is not one character (write any character as U+ and its code)"},
      {std::string(100000, 'w') + " = A1",
       "\"" + std::string(kQuotedCharacters, 'w') +
           "\"... is not one character (write any character as U+ and its code)"},
      {"X = A1 \x1BQ",
       "unknown place \"\\x1BQ\" (places are A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP1 DP2)"},
      // Place names in any case, as every reader of segment names takes them.
      {"X = a2", "7 or 8 segments have no place A2"},
      {"kinds 9", "kinds takes 7, 8, 15, 16, 17 or 18, not \"9\""},
      {"kinds", "kinds names no display (7, 8, 15, 16, 17 or 18)"},
      {"X = \xC3 B", "not UTF-8 text"},
  };
  for (const Case& c : cases) {
    const FontFile file = ParseFontText("kinds 7 8\n1 = B C\n" + c.line + "\nY = B\n");
    ASSERT_EQ(file.problems.size(), 1u) << c.line;
    EXPECT_EQ(file.problems[0].line, 3) << c.line;
    EXPECT_EQ(file.problems[0].message, c.message) << c.line;
  }
  // Every problem of a file, in line order; a character before any kinds line is one.
  const FontFile many = ParseFontText("A = A1\nkinds 15\nB = A2\nB = A1 Q\n");
  ASSERT_EQ(many.problems.size(), 3u);
  EXPECT_EQ(many.problems[0].line, 1);
  EXPECT_EQ(many.problems[0].message, "a character before any kinds line (such as \"kinds 7 8\")");
  EXPECT_EQ(many.problems[1].line, 3);
  EXPECT_EQ(many.problems[2].line, 4);
}

TEST(FontFile, TextThatIsNoFont) {
  const std::string no_font =
      "it holds no font: a font starts with a kinds line such as \"kinds 7 8\"";
  const std::pair<std::string, std::string> cases[] = {
      {"", no_font},
      {"# only a comment\n\n", no_font},
      // UTF-16 (here with its byte order mark) and binary files hold NUL bytes.
      {std::string("\xFF\xFEk\0i\0n\0", 8), "it is not UTF-8 text (it holds NUL bytes)"},
  };
  for (const auto& [text, message] : cases) {
    const FontFile file = ParseFontText(text);
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 0);
    EXPECT_EQ(file.problems[0].message, message);
  }
}

TEST(FontFile, FilesThatCannotBeRead) {
  const std::string folder = TakeGText(g_dir_make_tmp("tavik-font-file-XXXXXX", nullptr));
  const std::string large = folder + "/large.font";
  ASSERT_TRUE(g_file_set_contents(large.c_str(), std::string(kMaxFontFileBytes + 1, '#').c_str(),
                                  -1, nullptr));
  const std::string fine = folder + "/fine.font";
  ASSERT_TRUE(g_file_set_contents(fine.c_str(), "kinds 8\n", -1, nullptr));
  const std::pair<std::string, std::string> cases[] = {
      {folder + "/none.font", "No such file or directory"},
      {folder, "it is a folder"},
      {large, "it is larger than a font file can be (1 MiB)"},
      {"/dev/null", "it is not a regular file"},
  };
  for (const auto& [path, reason] : cases) {
    std::string problem;
    EXPECT_EQ(ReadFontText(path, problem), std::nullopt) << path;
    EXPECT_EQ(problem, reason);
  }
  std::string problem;
  EXPECT_EQ(ReadFontText(fine, problem), "kinds 8\n");
  g_remove(large.c_str());
  g_remove(fine.c_str());
  g_rmdir(folder.c_str());
}

TEST(FontFile, WrittenAsItIsRead) {
  const PlaceSet top_and_middle = Places({kPlaceA1, kPlaceA2, kPlaceG1, kPlaceG2});
  // A whole bar is named by its left half where the kinds have no halves.
  EXPECT_EQ(FontPlacesText(top_and_middle, {tmSeg7, tmSeg8}), "A1 G1");
  EXPECT_EQ(FontPlacesText(top_and_middle, {tmSeg15}), "A1 G1 G2");
  EXPECT_EQ(FontPlacesText(top_and_middle | PlaceBit(kPlaceDP2), {tmSeg16, tmSeg18}),
            "A1 A2 G1 G2 DP2");
  EXPECT_EQ(FontPlacesText(PlaceBit(kPlaceA2), {tmSeg15, tmSeg16}), "A2");
  EXPECT_EQ(FontKindsLine({tmSeg16, tmSeg17, tmSeg18}), "kinds 16 17 18");
  const std::pair<char32_t, std::string> characters[] = {
      {U'A', "A"}, {U' ', "U+0020"}, {U'#', "U+0023"}, {U'=', "U+003D"}, {U'\u00B0', "U+00B0"},
  };
  for (const auto& [character, text] : characters) {
    EXPECT_EQ(FontCharacterText(character), text);
    std::string problem;
    EXPECT_EQ(ParseFontCharacter(text, problem), character) << text;
  }
}

}  // namespace
