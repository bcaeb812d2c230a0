// Quoted texts and the names of a set of choices, as a sentence and a usage line write them.
#include "core/base/message_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MessageText, SentenceAndBarsForEveryLength) {
  struct Case {
    std::vector<std::string_view> names;
    std::string sentence;
    std::string bars;
  };
  const Case cases[] = {
      {{}, "", ""},
      {{"c"}, "c", "c"},
      {{"cc", "ca"}, "cc or ca", "cc|ca"},
      {{"7", "8", "15", "16"}, "7, 8, 15 or 16", "7|8|15|16"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChoiceSentence(c.names, "or"), c.sentence);
    EXPECT_EQ(ChoiceBars(c.names), c.bars);
  }
  EXPECT_EQ(ChoiceSentence(std::vector<std::string_view>{"a", "b", "c"}, "and"), "a, b and c");
}

TEST(MessageText, QuotesPrintableTextAsItIs) {
  EXPECT_EQ(Quoted(""), "\"\"");
  EXPECT_EQ(Quoted("my file.ini"), "\"my file.ini\"");
  EXPECT_EQ(Quoted("a\"b"), "\"a\"b\"") << "a quote inside is no control character";
  EXPECT_EQ(Quoted("°C ü"), "\"°C ü\"") << "characters beyond ASCII are shown";
}

// A text from a file or an argument can hold what a terminal acts on: none of it reaches the
// message raw, and a huge word is cut to a readable length with the cut shown.
TEST(MessageText, EscapesControlCharactersAndCutsLongTexts) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const std::string long_word(1024 * 1024, 'x');
  const Case cases[] = {
      {"\x1B]0;title\x07", "\"\\x1B]0;title\\x07\""},
      {"a\tb\nc\rd", "\"a\\tb\\nc\\rd\""},
      {std::string("nul\0", 4), "\"nul\\x00\""},
      {"del\x7F", "\"del\\x7F\""},
      {"csi\xC2\x9B", "\"csi\\u009B\""},
      {"bad\xFF\xC3", "\"bad\\xFF\\xC3\""},
      {long_word, "\"" + std::string(kQuotedCharacters, 'x') + "\"..."},
      {std::string(kQuotedCharacters, 'x'), "\"" + std::string(kQuotedCharacters, 'x') + "\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted);
  // Without quotes, as a file name before a line number is written.
  EXPECT_EQ(Escaped("mine\x1B.font"), "mine\\x1B.font");
  EXPECT_EQ(Escaped(long_word), std::string(kQuotedCharacters, 'x') + "...");
}

TEST(MessageText, ControlCharactersAreC0DelAndC1) {
  for (char32_t c : {U'\0', U'\x1F', U'\x7F', U'\x80', U'\x9F'}) EXPECT_TRUE(IsControlCharacter(c));
  for (char32_t c : {U' ', U'~', U'\xA0', U'°', U'\x10FFFF'}) EXPECT_FALSE(IsControlCharacter(c));
}

}  // namespace
