// walk --port lights each bit on the simulated board, whose segments sit on its lines in an
// order drawn at random; answered with the segment on the line that lit, it writes exactly
// that wiring.
#include <algorithm>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>

#include "board_fixture.h"

namespace {

const std::map<int, std::vector<std::string>> kSegments = {
    {7, {"A1", "B", "C", "D1", "E", "F", "G1"}},
    {8, {"A1", "B", "C", "D1", "E", "F", "G1", "DP1"}},
    {16, {"A1", "A2", "B", "C", "D1", "D2", "E", "F", "G1", "G2", "H", "J", "K", "L", "M", "N"}},
};

std::map<std::string, int> PinsIn(const std::string& path) {
  std::map<std::string, int> pins;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with("Edit_")) continue;
    const std::size_t end = line.find("_Text=");
    if (end == std::string::npos || end + 6 == line.size()) continue;
    pins[line.substr(5, end - 5)] = std::stoi(line.substr(end + 6));
  }
  return pins;
}

class Walk : public BoardTest {};

TEST_F(Walk, AnsweredFromTheBoardsOwnRandomWiringWritesExactlyThatWiring) {
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (const auto& [kind, polarity] :
       std::vector<std::pair<int, std::string>>{{7, "cc"}, {8, "ca"}, {16, "cc"}, {16, "ca"}}) {
    SCOPED_TRACE(std::to_string(kind) + " segments " + polarity);
    const std::vector<std::string>& segments = kSegments.at(kind);
    const int bits = kind == 16 ? 16 : 8;
    // line_of[i]: the line segment i sits on. Seven segments take seven of the eight lines of
    // their word (Tavik's pins 0 to 6), and the eighth lights nothing.
    std::vector<int> line_of(segments.size());
    std::iota(line_of.begin(), line_of.end(), 0);
    std::shuffle(line_of.begin(), line_of.end(), random);

    SimulatedBoard board(kPortsFirmware, SegmentDrive::kPorts);
    const std::string output = home_.File("walked-" + std::to_string(kind) + polarity + ".ini");
    const auto walk = Start({"walk", "--port", board.Port(), "--kind", std::to_string(kind),
                             "--polarity", polarity, "--output", output});
    for (int bit = 0; bit < bits; ++bit) {
      ASSERT_TRUE(walk->ReadUntil("> ", std::chrono::seconds(10))) << walk->Errors();
      const SegmentLines shown = Acknowledged(board).back();
      const uint32_t mask = (uint32_t{1} << bits) - 1;
      const uint32_t lit = (polarity == "cc" ? shown.high : ~shown.high) & mask;
      ASSERT_EQ(lit, uint32_t{1} << bit);
      const auto on_line = std::find(line_of.begin(), line_of.end(), bit);
      walk->Write(on_line == line_of.end() ? "\n" : segments[on_line - line_of.begin()] + "\n");
    }
    ASSERT_EQ(walk->Wait(std::chrono::seconds(10)), 0) << walk->Errors();
    std::map<std::string, int> expected;
    for (std::size_t i = 0; i < segments.size(); ++i) expected[segments[i]] = line_of[i];
    EXPECT_EQ(PinsIn(output), expected);
    // Nothing stays lit after the walk.
    EXPECT_TRUE(Acknowledged(board).back().Dark());
  }
}

}  // namespace
