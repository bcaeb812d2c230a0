// What the board tests share: the built program and firmware, a home folder of the test's own,
// and the simulated board's acknowledged lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../support/temporary_folder.h"
#include "child_process.h"
#include "simulated_board.h"

// Paths the build gives; the check of the installed program names its own program and
// firmware instead (scripts/test-install.sh).
inline std::string PathOr(const char* variable, const char* built) {
  const char* given = std::getenv(variable);
  return given != nullptr && *given != '\0' ? given : built;
}
inline const std::string kTavikFont = PathOr("TAVIK_TEST_FONT_PROGRAM", TAVIK_FONT_PROGRAM);
inline const std::string kPortsFirmware = PathOr("TAVIK_TEST_BOARD_FIRMWARE", TAVIK_BOARD_FIRMWARE);
inline const std::string kShiftRegisterFirmware = TAVIK_BOARD_SHIFT_REGISTER_FIRMWARE;
inline const std::string kArduinoSketchFirmware = TAVIK_BOARD_ARDUINO_SKETCH_FIRMWARE;

class BoardTest : public ::testing::Test {
 protected:
  // tavik-font with `arguments`, in the test's home, to the end.
  Finished Font(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), kTavikFont);
    return RunToEnd(arguments, home_.Path(), input);
  }
  // tavik-font started and left running.
  std::unique_ptr<ChildProcess> Start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kTavikFont);
    return std::make_unique<ChildProcess>(arguments, home_.Path());
  }

  TemporaryFolder home_{"tavik-board"};
};

// The lines of every "OK" answer from `from` on: what the board showed after each line it
// carried out.
inline std::vector<SegmentLines> Acknowledged(const SimulatedBoard& board, std::size_t from = 0) {
  std::vector<SegmentLines> shown;
  const std::vector<BoardAnswer> answers = board.Answers();
  for (std::size_t i = from; i < answers.size(); ++i) {
    if (answers[i].line == "OK") shown.push_back(answers[i].lines);
  }
  return shown;
}

// The words the wiring's program prints, one a line: "0x3F" or "0x3F label".
inline std::vector<uint32_t> WordsPrinted(const std::string& output) {
  std::vector<uint32_t> words;
  std::size_t at = 0;
  while ((at = output.find("0x", at)) != std::string::npos) {
    words.push_back(static_cast<uint32_t>(std::stoul(output.substr(at + 2), nullptr, 16)));
    at = output.find('\n', at);
    if (at == std::string::npos) break;
  }
  return words;
}
