// Words sent with --port arrive on the simulated board's segment lines bit for bit: straight on
// the chip's ports and through its chain of 74HC595, for 7, 8 and 16 segments under both
// polarities, one at a time (encode), a table stepped through (export) and a scrolling text
// played frame by frame (text).
#include "board_fixture.h"

namespace {

struct Wired {
  std::vector<std::string> options;
  std::vector<std::string> segments;  // lit by encode
  std::string chars;                  // stepped through by export
  uint32_t encoded;                   // the word of `segments`, worked out by hand
};

const Wired kWirings[] = {
    {{"--preset", "seg7-a-bit0"}, {"B", "C"}, "0123456789", 0x06},
    {{"--preset", "seg7-a-bit0", "--polarity", "ca"}, {"B", "C"}, "0123456789", 0xF9},
    {{"--preset", "seg8-a-bit0"}, {"A1", "DP1"}, "AbC.", 0x81},
    {{"--preset", "seg8-a-bit0", "--polarity", "ca"}, {"A1", "DP1"}, "AbC", 0x7E},
    {{"--preset", "seg17-in-order", "--kind", "16"}, {"A1", "N"}, "0KMZ%", 0x8001},
    {{"--preset", "seg17-in-order", "--kind", "16", "--polarity", "ca"},
     {"A1", "N"},
     "0KMZ%",
     0x7FFE},
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every word shown is on the lines exactly: each line driven, high where the word has a 1.
void ExpectShown(const std::vector<SegmentLines>& shown, const std::vector<uint32_t>& words,
                 uint32_t all_lines) {
  ASSERT_EQ(shown.size(), words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(shown[i].driven, all_lines) << i;
    EXPECT_EQ(shown[i].high, words[i]) << i << ": 0x" << std::hex << words[i];
  }
}

class Words : public BoardTest {
 protected:
  void ExpectEveryWiringArrives(SegmentDrive drive, const std::string& firmware,
                                uint32_t all_lines);
};

void Words::ExpectEveryWiringArrives(SegmentDrive drive, const std::string& firmware,
                                     uint32_t all_lines) {
  for (const Wired& wired : kWirings) {
    SCOPED_TRACE(::testing::PrintToString(wired.options));
    SimulatedBoard board(firmware, drive);
    const Finished encoded =
        Font(Joined(Joined({"encode", "--port", board.Port()}, wired.options), wired.segments));
    ASSERT_EQ(encoded.status, 0) << encoded.errors;
    EXPECT_EQ(WordsPrinted(encoded.output), std::vector<uint32_t>{wired.encoded});
    ExpectShown(Acknowledged(board), {wired.encoded}, all_lines);

    // The table as export writes it, then stepped through on the board.
    const Finished table =
        Font(Joined({"export", "--format", "hex", "--chars", wired.chars}, wired.options));
    const std::size_t before = board.Answers().size();
    const Finished stepped =
        Font(Joined({"export", "--port", board.Port(), "--interval", "0", "--chars", wired.chars},
                    wired.options));
    ASSERT_EQ(stepped.status, 0) << stepped.errors;
    EXPECT_EQ(stepped.output, table.output);
    ExpectShown(Acknowledged(board, before), WordsPrinted(table.output), all_lines);
  }
}

TEST_F(Words, ArriveBitForBitOnEveryKindUnderBothPolarities) {
  ExpectEveryWiringArrives(SegmentDrive::kPorts, kPortsFirmware, 0x3FFFF);
}

class ShiftRegisters : public Words {};

TEST_F(ShiftRegisters, ShowTheSameWords) {
  ExpectEveryWiringArrives(SegmentDrive::kShiftRegisters, kShiftRegisterFirmware, 0xFFFFFF);
}

class Text : public BoardTest {};

TEST_F(Text, AScrollPlaysFrameByFrameInOrderAtItsInterval) {
  SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
  const std::vector<std::string> text = {"--preset", "seg8-a-bit0", "--digits",
                                         "1",        "--scroll",    "HELP"};
  const Finished written = Font(Joined({"text", "--format", "hex"}, text));
  ASSERT_EQ(written.status, 0) << written.errors;
  const std::vector<uint32_t> frames = WordsPrinted(written.output);
  ASSERT_EQ(frames, (std::vector<uint32_t>{0x00, 0x76, 0x79, 0x38, 0x73}));

  const Finished played =
      Font(Joined({"text", "--port", board.Port(), "--interval", "150", "--loop", "2"}, text));
  ASSERT_EQ(played.status, 0) << played.errors;
  EXPECT_EQ(played.output,
            "0x00 [ ]\n0x76 [H]\n0x79 [E]\n0x38 [L]\n0x73 [P]\n"
            "0x00 [ ]\n0x76 [H]\n0x79 [E]\n0x38 [L]\n0x73 [P]\n");
  std::vector<uint32_t> twice = frames;
  twice.insert(twice.end(), frames.begin(), frames.end());
  ExpectShown(Acknowledged(board), twice, 0x3FFFF);

  // Each frame stands for the interval before the next arrives.
  std::vector<std::chrono::steady_clock::time_point> arrived;
  for (const BoardAnswer& answer : board.Answers()) {
    if (answer.line == "OK") arrived.push_back(answer.at);
  }
  for (std::size_t i = 1; i < arrived.size(); ++i)
    EXPECT_GE(arrived[i] - arrived[i - 1], std::chrono::milliseconds(140)) << i;
}

}  // namespace
