// The board options are checked before any port is opened: a misuse is one line and status 2,
// and nothing is written or sent.
#include <gtest/gtest.h>

#include <filesystem>

#include "font_run.h"

namespace {

// The path given as the port names nothing in the folder, which the last case's "no device" error
// shows. A case whose own check came after the device check would report that error instead of its
// own, so the expected texts also prove the order.
TEST(FontBoardOptions, MisusesAreRefusedBeforeAnyPortOpens) {
  const FontFolder folder;
  const std::string walked = folder.File("walked.ini");
  // A device that is never opened: each refusal comes first.
  const std::string port = folder.File("ttyACM0");
  // The error is kept without the "tavik-font: " in front and the line end; the comparison below
  // adds both.
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"text", "--preset", "seg8-a-bit0", "--digits", "1", "--interval", "100", "8"},
       "--interval plays words on a board: give --port"},
      {{"export", "--preset", "seg8-a-bit0", "--loop", "2"},
       "--loop plays words on a board: give --port"},
      {{"encode", "--baud", "9600", "B"}, "--baud goes with --port"},
      {{"export", "--preset", "seg8-a-bit0", "--port", port, "--format", "hex"},
       "--port plays the words on the board and writes no table: --format does not go with it"},
      {{"text", "--preset", "seg8-a-bit0", "--port", port, "--digits", "1", "--output",
        folder.File("out.h"), "8"},
       "--port plays the words on the board and writes no table: --output does not go with it"},
      {{"text", "--preset", "seg8-a-bit0", "--port", port, "--digits", "4", "8"},
       "a board shows one digit: --port takes --digits 1, as words of digits, and no --module"},
      {{"text", "--preset", "seg8-a-bit0", "--port", port, "--digits", "1", "--layout", "segments",
        "8"},
       "a board shows one digit: --port takes --digits 1, as words of digits, and no --module"},
      {{"text", "--preset", "seg8-a-bit0", "--port", port, "--digits", "1", "--interval", "-1",
        "8"},
       "--interval takes 0 to 60000, not \"-1\""},
      {{"export", "--preset", "seg8-a-bit0", "--port", port, "--loop", "x"},
       "--loop takes 0 to 1000000, not \"x\""},
      {{"encode", "--port", port, "--baud", "12345", "B"},
       "--baud takes a rate serial ports know (115200, 57600, 9600 …), not \"12345\""},
      {{"walk", "--port", port, "--sketch"},
       "walk --port lights the bits on the board itself: no --sketch"},
      {{"walk", "--port", port, "--output", walked},
       "no device \"" + port + "\": is the board plugged in?"},
  };
  // The answer A1 is on standard input for the two walk cases: a walk that started would take it
  // and print, instead of ending at its arguments.
  for (const Case& c : cases) {
    const FontRun run = RunFont(c.arguments, folder, "A1\n");
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.out, "") << c.error;
    // The whole of standard error is compared, so a second line about the same mistake fails too.
    EXPECT_EQ(run.err, "tavik-font: " + c.error + "\n");
  }
  // These are the two files the cases name for output, so a refusal that came after creating one
  // would leave it here.
  EXPECT_FALSE(std::filesystem::exists(walked));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out.h")));
}

}  // namespace
