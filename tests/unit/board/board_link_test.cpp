// The link's conversation over a scripted port: who answers, what it says, and when it stops.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

#include "core/board/board_link.h"

namespace {

// A port whose board answers each line by a script; Receive gives what is queued at once, or
// reports the wait as passed.
class ScriptedPort : public BoardPort {
 public:
  explicit ScriptedPort(std::function<std::string(const std::string&)> answer)
      : answer_(std::move(answer)) {}

  void Send(std::string_view bytes) override {
    if (gone) throw BoardFault("gone");
    for (char byte : bytes) {
      if (byte != '\n') {
        line_ += byte;
        continue;
      }
      sent.push_back(line_);
      queued_ += answer_(line_);
      line_.clear();
    }
  }
  std::string Receive(std::chrono::milliseconds) override {
    if (gone) throw BoardFault("gone");
    return std::exchange(queued_, "");
  }
  const std::string& Name() const override { return name_; }

  std::vector<std::string> sent;
  bool gone = false;

 private:
  std::function<std::string(const std::string&)> answer_;
  std::string line_, queued_, name_ = "/dev/ttyACM0";
};

// The reference firmware's answers.
std::string Firmware(const std::string& line) {
  if (line.empty()) return "";
  if (line == "?") return "ID tavik-board 1 18\n";
  if (line == "C" || (line.starts_with("S ") && line.size() <= 7)) return "OK\n";
  return "ERR word wider than 18 lines\n";
}

std::string FaultOf(std::function<std::string(const std::string&)> answer) {
  ScriptedPort port(std::move(answer));
  try {
    BoardLink link(port);
    link.Show(0x3F);
  } catch (const BoardFault& fault) {
    return fault.what();
  }
  return "";
}

TEST(BoardLink, IdentifiesTheBoardThenWaitsForEachAcknowledgement) {
  ScriptedPort port(Firmware);
  BoardLink link(port);
  EXPECT_EQ(link.Identity().name, "tavik-board");
  EXPECT_EQ(link.Identity().lines, 18);
  link.Show(0x3F);
  link.Clear();
  // An empty line first ends any half line an earlier sender left.
  EXPECT_EQ(port.sent, (std::vector<std::string>{"", "?", "S 3F", "C"}));
  try {
    link.Show(0x1000000);
    FAIL() << "a refused word went unnoticed";
  } catch (const BoardFault& fault) {
    EXPECT_STREQ(fault.what(),
                 "the board on \"/dev/ttyACM0\" refused \"S 1000000\": word wider than 18 lines");
  }
}

TEST(BoardLink, AsksAgainWhileTheBoardStartsAndSkipsLateIdentities) {
  // The boot loader swallows the first two questions and garbles the third; every question
  // after that is answered, the late ones after the link has moved on.
  int questions = 0;
  ScriptedPort port([&questions](const std::string& line) -> std::string {
    if (line != "?") return Firmware(line);
    ++questions;
    if (questions < 3) return "";
    if (questions == 3) return "ERR unknown command\r\n";
    return "ID tavik-board 1 18\r\n";
  });
  BoardLink link(port);
  EXPECT_EQ(questions, 4);
  link.Show(1);
}

TEST(BoardLink, NamesWhatWentWrongInOneLine) {
  struct Case {
    std::function<std::string(const std::string&)> answer;
    std::string fault;
  };
  const Case cases[] = {
      {[](const std::string&) { return ""; },
       "no answer from \"/dev/ttyACM0\" within 4 s: is Tavik's firmware on the board, at 115200 "
       "baud?"},
      {[](const std::string&) { return "AT OK\r\n"; },
       "\"/dev/ttyACM0\" answers, but not as a board with Tavik's firmware: \"AT OK\""},
      {[](const std::string& line) {
         return line == "?" ? "ID tavik-board 2 18\n" : Firmware(line);
       },
       "the board on \"/dev/ttyACM0\" speaks version 2 of the board protocol and this tavik-font "
       "version 1: flash the firmware that came with it"},
      {[](const std::string& line) { return line == "?" ? Firmware(line) : ""; },
       "the board on \"/dev/ttyACM0\" did not answer \"S 3F\" within 1 s"},
      {[](const std::string& line) { return line == "?" ? Firmware(line) : "READY\n"; },
       "the board on \"/dev/ttyACM0\" answered \"S 3F\" with \"READY\", which is not the "
       "protocol's"},
      {[](const std::string&) { return std::string(300, 'x'); },
       "\"/dev/ttyACM0\" sends more than 256 bytes without a line end: it does not speak the "
       "board protocol"},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultOf(c.answer), c.fault);
}

TEST(BoardLink, APortThatGoesAwayEndsTheLink) {
  ScriptedPort port(Firmware);
  BoardLink link(port);
  port.gone = true;
  EXPECT_THROW(link.Show(1), BoardFault);
}

}  // namespace
