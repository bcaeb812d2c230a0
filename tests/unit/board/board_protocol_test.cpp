// The board protocol's lines and the reading of its answers.
#include <gtest/gtest.h>

#include "core/board/board_protocol.h"

namespace {

TEST(BoardProtocol, WritesEachLineWithItsLineEnd) {
  EXPECT_EQ(IdentifyLine(), "?\n");
  EXPECT_EQ(ClearLine(), "C\n");
  EXPECT_EQ(ShowLine(0), "S 0\n");
  // The word is upper-case hexadecimal without prefix or padding: 0 is a single digit, and
  // 0x3FFFF, 18 lines all on, takes five.
  EXPECT_EQ(ShowLine(0x3FFFF), "S 3FFFF\n");
  EXPECT_EQ(ShowLine(0xFFFFFFFF), "S FFFFFFFF\n");
}

TEST(BoardProtocol, ReadsAnswersAndTellsForeignLinesApart) {
  struct Case {
    std::string_view line;
    BoardReply reply;
    std::string reason;
    BoardIdentity identity;
  };
  // An ID line needs exactly three fields with single spaces between them. Version 7 is accepted
  // and 0 is not; 24 lines pass and 33 do not. Reading does not judge whether the version fits:
  // BoardLink does that, and its test turns version 2 away.
  const Case cases[] = {
      {"OK", BoardReply::kDone, "", {}},
      {"ERR unknown command", BoardReply::kRefused, "unknown command", {}},
      {"ID tavik-board 1 18", BoardReply::kIdentity, "", {"tavik-board", 1, 18}},
      {"ID my-own 7 24", BoardReply::kIdentity, "", {"my-own", 7, 24}},
      // Not the protocol's: near misses of each answer.
      {"ok", BoardReply::kForeign, "", {}},
      {"OK ", BoardReply::kForeign, "", {}},
      {"ERR", BoardReply::kForeign, "", {}},
      {"ERR ", BoardReply::kForeign, "", {}},
      {"ID tavik-board 1", BoardReply::kForeign, "", {}},
      {"ID tavik-board 1 18 x", BoardReply::kForeign, "", {}},
      {"ID tavik-board 1 18 ", BoardReply::kForeign, "", {}},
      {"ID tavik-board  1 18", BoardReply::kForeign, "", {}},
      {"ID tavik-board 0 18", BoardReply::kForeign, "", {}},
      {"ID tavik-board 1 33", BoardReply::kForeign, "", {}},
      {"ID tavik-board 1 x", BoardReply::kForeign, "", {}},
      {"ID tavik-board 1 +8", BoardReply::kForeign, "", {}},
      {"$GPGGA,123519,4807.038,N", BoardReply::kForeign, "", {}},
      {"", BoardReply::kForeign, "", {}},
  };
  for (const Case& c : cases) {
    const BoardAnswer answer = ReadBoardAnswer(c.line);
    // Reason and identity are compared for every kind of reply, so a line that fails late, such as
    // "ID tavik-board 1 x", must not leave the name or version it had already read in the answer.
    EXPECT_EQ(answer.reply, c.reply) << c.line;
    EXPECT_EQ(answer.reason, c.reason) << c.line;
    EXPECT_EQ(answer.identity.name, c.identity.name) << c.line;
    EXPECT_EQ(answer.identity.version, c.identity.version) << c.line;
    EXPECT_EQ(answer.identity.lines, c.identity.lines) << c.line;
  }
}

}  // namespace
