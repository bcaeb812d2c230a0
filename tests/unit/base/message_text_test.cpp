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

TEST(MessageText, QuotesTheTextAsItIs) {
  EXPECT_EQ(Quoted(""), "\"\"");
  EXPECT_EQ(Quoted("my file.ini"), "\"my file.ini\"");
  EXPECT_EQ(Quoted("a\"b"), "\"a\"b\"") << "nothing is escaped";
}

}  // namespace
