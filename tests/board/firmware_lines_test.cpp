// The firmware's own line handling: a table of good and bad lines sent straight to the
// simulated chip, each answered, the lines changed only by what was carried out, and the board
// still answering after every bad one.
#include <unistd.h>

#include "board_fixture.h"
#include "pseudo_terminal.h"

namespace {

struct Exchange {
  std::string sent;    // without its line end
  std::string answer;  // the one line that comes back
  SegmentLines lines;  // the segment lines after it
};

void ExpectExchanges(const std::string& firmware, SegmentDrive drive,
                     const std::vector<Exchange>& exchanges) {
  SimulatedBoard board(firmware, drive);
  const int port = OpenRaw(board.Port());
  ASSERT_GE(port, 0);
  for (std::size_t i = 0; i < exchanges.size(); ++i) {
    const Exchange& exchange = exchanges[i];
    SCOPED_TRACE("sent \"" + exchange.sent + "\"");
    const std::string line = exchange.sent + "\n";
    ASSERT_EQ(write(port, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    ASSERT_TRUE(board.WaitForAnswers(i + 1, std::chrono::seconds(5)));
    const BoardAnswer answer = board.Answers()[i];
    EXPECT_EQ(answer.line, exchange.answer);
    EXPECT_EQ(answer.lines.driven, exchange.lines.driven);
    EXPECT_EQ(answer.lines.high, exchange.lines.high);
  }
  close(port);
}

class Firmware : public ::testing::Test {};

// Good and bad lines for the build that drives its lines straight from the ports.
std::vector<Exchange> PortsExchanges() {
  const SegmentLines dark{}, all{0x3FFFF, 0x3FFFF};
  return {
      {"?", "ID tavik-board 1 18", dark},
      {"S 3F", "OK", {0x3FFFF, 0x3F}},
      {"S 3ffff", "OK", all},
      {"S 40000", "ERR word wider than 18 lines", all},
      {"S 0000A", "OK", {0x3FFFF, 0xA}},
      // Every port's lines apart: a line driven from the wrong bit shows here.
      {"S 2B56A", "OK", {0x3FFFF, 0x2B56A}},
      {"S 15\r", "OK", {0x3FFFF, 0x15}},
      {"C", "OK", dark},
      {"S", "ERR bad word", dark},
      {"S ", "ERR bad word", dark},
      {"S  1", "ERR bad word", dark},
      {"S 1G", "ERR bad word", dark},
      {"S -1", "ERR bad word", dark},
      {"S 123456789", "ERR bad word", dark},
      {"s 1", "ERR unknown command", dark},
      {"X", "ERR unknown command", dark},
      {std::string("\0", 1), "ERR unknown command", dark},
      {"C now", "ERR unexpected text after the command", dark},
      {"??", "ERR unexpected text after the command", dark},
      {std::string(40, 'S'), "ERR line too long", dark},
      {"S 1" + std::string(200, '0'), "ERR line too long", dark},
      // An empty line gets no answer: the next answer is the question's.
      {"\n?", "ID tavik-board 1 18", dark},
      {"S 20001", "OK", {0x3FFFF, 0x20001}},
  };
}

TEST_F(Firmware, AnswersEveryLineAndKeepsRunningAfterBadOnes) {
  ExpectExchanges(kPortsFirmware, SegmentDrive::kPorts, PortsExchanges());
}

// The Arduino sketch, built against the Arduino core as the Arduino tools build it for an Uno,
// is the same firmware: the core's start-up changes nothing the lines or the answers show.
TEST_F(Firmware, BuiltAsAnArduinoSketchAnswersTheSame) {
  ExpectExchanges(kArduinoSketchFirmware, SegmentDrive::kPorts, PortsExchanges());
}

TEST_F(Firmware, OnShiftRegistersDrivesTheChainsOutputs) {
  const SegmentLines dark{}, chain{0xFFFFFF, 0};
  ExpectExchanges(kShiftRegisterFirmware, SegmentDrive::kShiftRegisters,
                  {
                      {"?", "ID tavik-board 1 24", dark},
                      {"S 800001", "OK", {0xFFFFFF, 0x800001}},
                      {"S 1000000", "ERR word wider than 24 lines", {0xFFFFFF, 0x800001}},
                      {"S A5", "OK", {0xFFFFFF, 0xA5}},
                      {"C", "OK", dark},
                      {"S 0", "OK", chain},
                      {"X", "ERR unknown command", chain},
                  });
}

}  // namespace
