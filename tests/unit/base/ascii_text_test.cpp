// ASCII case folding and trimming: only ASCII letters fold, only blanks and controls trim.
#include <gtest/gtest.h>

#include "core/base/ascii_text.h"

namespace {

TEST(AsciiText, FoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  // "[" and "{" (0x5B, 0x7B), and "@" and "`" (0x40, 0x60), differ by 0x20 just as "A" and "a" do,
  // so folding by that bit without a range check fails here.
  const Case cases[] = {
      {"Edit_A1", "edit_a1", true},
      {"", "", true},
      {"abc", "abcd", false},
      {"[", "{", false},
      {"@", "`", false},
      {"\xC3\x84", "\xC3\xA4", false},
      {"K", "\xE2\x84\xAA", false},  // the Kelvin sign folds to "k" only under Unicode rules
  };
  for (const Case& c : cases)
    EXPECT_EQ(EqualIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_EQ(AsciiLowered("AR_eg.UTF-8 \xC3\x84"), "ar_eg.utf-8 \xC3\x84");
  EXPECT_TRUE(StartsWithIgnoringAsciiCase("--LANG=de", "--lang="));
  // The text is shorter than the prefix, and matching all of its own characters is not enough.
  EXPECT_FALSE(StartsWithIgnoringAsciiCase("--lan", "--lang"));
}

TEST(AsciiText, TrimsBlanksAndControlsAtBothEndsOnly) {
  // 0x7F is not trimmed, so at the end only the last space goes and the 0x1F behind it stays.
  EXPECT_EQ(TrimmedOfBlanksAndControls(" \t\r\n\x01 a b \x1F\x7F "), "a b \x1F\x7F");
  EXPECT_EQ(TrimmedOfBlanksAndControls("\x20\x21"), "\x21");
  EXPECT_EQ(TrimmedOfBlanksAndControls(" \t "), "");
}

TEST(AsciiText, WholeNumbersAreDigitsAloneWithinRange) {
  // Leading zeros stay decimal, and 99999999999 does not fit an int, so it gives no number instead
  // of a wrapped one.
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"0", 0},
      {"115200", 115200},
      {"-3", -3},
      {"007", 7},
      {"", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(WholeNumber(text), number) << text;
}

}  // namespace
