// The README's "Trying it on the board" examples run as written against the simulated board:
// each command as a user pastes it into a shell, the board's port in place of /dev/ttyACM0,
// printing exactly what the README shows under it.
#include <fstream>
#include <sstream>

#include "board_fixture.h"

namespace {

struct Example {
  std::string command;
  std::string shown;
};

// The "$ " commands of a README section, indented, with the lines shown under each.
std::vector<Example> ExamplesOf(const std::string& section) {
  std::ifstream file(TAVIK_README);
  std::stringstream text;
  text << file.rdbuf();
  std::istringstream lines(text.str());
  std::vector<Example> examples;
  bool inside = false, showing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("#")) {
      inside = line == "## " + section;
      continue;
    }
    if (!inside) continue;
    if (line.starts_with("    $ ")) {
      examples.push_back({line.substr(6), ""});
      showing = true;
    } else if (showing && line.starts_with("    ")) {
      examples.back().shown += line.substr(4) + "\n";
    } else {
      showing = false;
    }
  }
  return examples;
}

class Readme : public BoardTest {};

TEST_F(Readme, TryingItOnTheBoardRunsAsWritten) {
  const std::vector<Example> examples = ExamplesOf("Trying it on the board");
  ASSERT_EQ(examples.size(), 3u);
  SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
  const std::string folder = kTavikFont.substr(0, kTavikFont.rfind('/'));
  for (const Example& example : examples) {
    SCOPED_TRACE(example.command);
    std::string command = example.command;
    const std::string device = "/dev/ttyACM0";
    for (std::size_t at = command.find(device); at != std::string::npos;
         at = command.find(device, at))
      command.replace(at, device.size(), board.Port());
    const Finished ran =
        RunToEnd({"/bin/sh", "-c", "cd \"$HOME\" && PATH=\"" + folder + ":$PATH\" && " + command},
                 home_.Path());
    EXPECT_EQ(ran.status, 0) << ran.errors;
    EXPECT_EQ(ran.errors, "");
    EXPECT_EQ(ran.output, example.shown);
  }
  // What the board showed last: the scroll's last frame, P.
  const std::vector<SegmentLines> shown = Acknowledged(board);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().high, 0x8Fu);
}

}  // namespace
