// Inferring a wiring: tables encoded under random wirings of every kind and polarity come back
// as exactly that wiring, also with a few characters drawn otherwise; what cannot be told is
// said (a tie, a segment no entry lights). And the assignment it rests on.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>

#include "core/tables/assignment.h"
#include "core/tables/wiring_inference.h"

namespace {

// Each segment of the kind at its own random bit of the word.
Wiring RandomWiring(TSegModel kind, TSegConfig polarity, std::mt19937& random) {
  Wiring wiring;
  wiring.kind = kind;
  wiring.polarity = polarity;
  std::vector<int> bits(CodeWordBits(kind));
  std::iota(bits.begin(), bits.end(), 0);
  std::shuffle(bits.begin(), bits.end(), random);
  const std::vector<std::string> names = SegmentNamesOf(kind);
  for (std::size_t s = 0; s < names.size(); ++s) {
    const auto slot = std::find(kPinSegmentNames.begin(), kPinSegmentNames.end(), names[s]);
    wiring.pin_texts[slot - kPinSegmentNames.begin()] = std::to_string(bits[s]);
  }
  return wiring;
}

// The table export writes: a character with no shape gets the dark word.
std::vector<uint32_t> Table(const Wiring& wiring, std::u32string_view characters) {
  const WiredDisplay display(wiring);
  std::vector<uint32_t> words;
  for (char32_t c : characters)
    words.push_back(display.EncodeCharacter(c).value_or(display.Encode(0)));
  return words;
}

// The kinds a table of the kind's width may be for. A table that never lights a point cannot
// tell 7 segments from 8, nor one that never lights a second point 17 from 18: those are given.
std::vector<TSegModel> KindsToTry(TSegModel kind) {
  if (kind == tmSeg7 || kind == tmSeg18) return {kind};
  std::vector<TSegModel> kinds;
  for (TSegModel other : kAllSegModels) {
    if (CodeWordBits(other) == CodeWordBits(kind)) kinds.push_back(other);
  }
  return kinds;
}

std::vector<std::string> PinsOf(const Wiring& wiring) {
  std::vector<std::string> pins;
  for (const std::string& name : SegmentNamesOf(wiring.kind)) {
    const auto slot = std::find(kPinSegmentNames.begin(), kPinSegmentNames.end(), name);
    pins.push_back(name + "=" + wiring.pin_texts[slot - kPinSegmentNames.begin()]);
  }
  return pins;
}

// The wiring's pins, but none for a segment no entry lights unless it took the one bit left.
std::vector<std::string> PinsExpected(const Wiring& wiring, const InferredWiring& found) {
  std::vector<std::string> expected = PinsOf(wiring);
  for (std::size_t s = 0; s < found.segments.size(); ++s) {
    const bool unlit =
        std::find(found.unlit.begin(), found.unlit.end(), found.segments[s]) != found.unlit.end();
    if (unlit && !found.by_elimination[s]) expected[s] = found.segments[s] + "=";
  }
  return expected;
}

TEST(Assignment, FindsTheLargestTotalWhereTheGreedyChoiceFails) {
  // Row 0's best column is 0, but giving it column 1 lets row 1 take its only good one.
  const ScoreMatrix scores = {{9, 8, 0}, {9, 0, 0}, {0, 0, 5}};
  const Assignment best = BestAssignment(scores);
  EXPECT_EQ(best.column_of_row, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(best.total, 22);
  // A forbidden pair is not used while another way exists.
  ScoreMatrix forbidden = scores;
  forbidden[0][1] = kForbiddenScore;
  EXPECT_EQ(BestAssignment(forbidden).column_of_row, (std::vector<int>{0, 1, 2}));
}

TEST(Assignment, AgreesWithEveryPermutationOnRandomMatrices) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 60; ++trial) {
    const int n = 1 + trial % 7;
    ScoreMatrix scores(n, std::vector<int64_t>(n));
    for (auto& row : scores)
      for (int64_t& score : row) score = static_cast<int64_t>(random() % 20) - 5;
    std::vector<int> columns(n);
    std::iota(columns.begin(), columns.end(), 0);
    int64_t best = std::numeric_limits<int64_t>::min();
    do {
      int64_t total = 0;
      for (int row = 0; row < n; ++row) total += scores[row][columns[row]];
      best = std::max(best, total);
    } while (std::next_permutation(columns.begin(), columns.end()));
    const Assignment found = BestAssignment(scores);
    int64_t total = 0;
    for (int row = 0; row < n; ++row) total += scores[row][found.column_of_row[row]];
    EXPECT_EQ(found.total, best) << "trial " << trial;
    EXPECT_EQ(total, best) << "trial " << trial;
  }
}

// A table of a set exported under a random wiring is inferred back to exactly that wiring, its
// layout found among the usual ones and its kind among those of its width. A segment no entry
// lights takes the one bit left, or none; where the set cannot tell segments apart, a tie is
// said instead.
TEST(WiringInference, RandomWiringsOfEveryKindAndPolarityComeBack) {
  std::mt19937 random(2024);
  for (TSegModel kind : kAllSegModels) {
    for (TSegConfig polarity : {tcCC, tcCA}) {
      for (CharacterSet set : {CharacterSet::Digits, CharacterSet::Hex, CharacterSet::Ascii}) {
        const Wiring wiring = RandomWiring(kind, polarity, random);
        const std::vector<uint32_t> words = Table(wiring, CharactersOfSet(set, kind));
        const Inference inference =
            InferWiring(words, UsualLayouts(words.size()), KindsToTry(kind));
        SCOPED_TRACE(testing::Message() << "kind " << kind << " polarity " << polarity << " set "
                                        << CharacterSetName(set));
        ASSERT_TRUE(inference.found) << inference.problem;
        const InferredWiring& found = *inference.found;
        EXPECT_EQ(found.matched, found.compared);
        if (set != CharacterSet::Ascii && FamilyOf(kind) == DisplayFamily::SixteenSegment) {
          // Digits light both halves of a split bar together, and the hex letters of 15
          // segments their two middle strokes: nothing tells those apart, and it is said.
          const std::vector<std::string> segments = SegmentNamesOf(kind);
          const bool split_bars = std::count(segments.begin(), segments.end(), "A2") > 0;
          if (split_bars || inference.rival) {
            EXPECT_TRUE(inference.rival);
            continue;
          }
        }
        EXPECT_FALSE(inference.rival);
        EXPECT_EQ(found.wiring.kind, kind);
        EXPECT_EQ(found.wiring.polarity, polarity);
        EXPECT_EQ(PinsOf(found.wiring), PinsExpected(wiring, found));
        // Ascii lights every segment but a second point; on 8 segments an unlit point is the
        // one bit left.
        if (set == CharacterSet::Ascii) {
          EXPECT_EQ(found.unlit,
                    kind == tmSeg18 ? std::vector<std::string>{"DP2"} : std::vector<std::string>{});
        }
        if (kind == tmSeg8) {
          EXPECT_EQ(PinsOf(found.wiring), PinsOf(wiring));
        }
      }
    }
  }
}

TEST(WiringInference, AnAuthorsOwnShapesAreToleratedAndListed) {
  std::mt19937 random(99);
  for (TSegModel kind : kAllSegModels) {
    for (TSegConfig polarity : {tcCC, tcCA}) {
      const Wiring wiring = RandomWiring(kind, polarity, random);
      const std::u32string characters = CharactersOfSet(CharacterSet::Ascii, kind);
      std::vector<uint32_t> words = Table(wiring, characters);
      // A 7 with its upper-left bar, a 6 and a 9 without their tails, and a 0 with its middle
      // bar (seven segments) or a slash.
      const WiredDisplay display(wiring);
      const auto replace = [&](char32_t c, std::initializer_list<const char*> segments) {
        PlaceSet places = 0;
        for (const char* name : segments) places |= PlacesOfSegment(name, kind).value_or(0);
        words[characters.find(c)] = display.Encode(places);
      };
      replace(U'7', {"A1", "A2", "B", "C", "F"});
      replace(U'6', {"C", "D1", "D2", "E", "F", "G1", "G2"});
      replace(U'9', {"A1", "A2", "B", "C", "F", "G1", "G2"});
      if (FamilyOf(kind) == DisplayFamily::SevenSegment) {
        replace(U'0', {"A1", "B", "C", "D1", "E", "F", "G1"});
      } else {
        replace(U'0', {"A1", "A2", "B", "C", "D1", "D2", "E", "F", "K", "N"});
      }
      const Inference inference = InferWiring(words, UsualLayouts(words.size()), KindsToTry(kind));
      SCOPED_TRACE(testing::Message() << "kind " << kind << " polarity " << polarity);
      ASSERT_TRUE(inference.found) << inference.problem;
      EXPECT_FALSE(inference.rival);
      EXPECT_EQ(inference.found->wiring.kind, kind);
      EXPECT_EQ(inference.found->wiring.polarity, polarity);
      EXPECT_EQ(PinsOf(inference.found->wiring), PinsExpected(wiring, *inference.found));
      std::u32string otherwise = inference.found->drawn_otherwise;
      std::sort(otherwise.begin(), otherwise.end());
      EXPECT_EQ(otherwise, U"0679");
      EXPECT_EQ(inference.found->matched + 4, inference.found->compared);
    }
  }
}

TEST(WiringInference, SaysWhatCannotBeTold) {
  Wiring a_at_zero;
  for (std::size_t i = 0; i < a_at_zero.pin_texts.size(); ++i)
    a_at_zero.pin_texts[i] = std::to_string(i);
  // The pins of A1 B C D1 E F G1 DP1 in the order of the pin edits.
  for (auto [slot, pin] :
       {std::pair{0, 0}, {2, 1}, {3, 2}, {4, 3}, {6, 4}, {7, 5}, {8, 6}, {16, 7}})
    a_at_zero.pin_texts[slot] = std::to_string(pin);
  a_at_zero.pin_texts[1] = a_at_zero.pin_texts[5] = "";
  // Ones and sevens alone: B and C always light together, so either may be at either bit.
  const Inference tie = InferWiring(Table(a_at_zero, U"1771"),
                                    {{"given", {U'1', U'7', U'7', U'1'}}}, {tmSeg8}, {tcCC});
  ASSERT_TRUE(tie.found) << tie.problem;
  ASSERT_TRUE(tie.rival);
  EXPECT_NE(tie.found->bits, tie.rival->bits);
  EXPECT_EQ(tie.found->matched, tie.rival->matched);

  // A point the font draws but the table never lights (its "." drawn as a low stroke, no point
  // anywhere else): no bit is the point's, and of the two left neither is chosen.
  std::mt19937 random(5);
  const Wiring fifteen = RandomWiring(tmSeg15, tcCC, random);
  const std::u32string ascii = CharactersOfSet(CharacterSet::Ascii, tmSeg15);
  std::vector<uint32_t> words = Table(fifteen, ascii);
  const WiredDisplay display(fifteen);
  for (uint32_t& word : words) word &= ~display.Encode(*PlacesOfSegment("DP1", tmSeg15));
  words[ascii.find(U'.')] = display.Encode(*PlacesOfSegment("L", tmSeg15));
  const Inference no_point = InferWiring(words, UsualLayouts(words.size()), {tmSeg15});
  ASSERT_TRUE(no_point.found) << no_point.problem;
  EXPECT_FALSE(no_point.rival);
  EXPECT_EQ(no_point.found->unlit, std::vector<std::string>{"DP1"});
  EXPECT_EQ(no_point.found->bits.back(), -1);

  // Too few entries that light a character of the font.
  const Inference few = InferWiring({0x3F, 0x06}, UsualLayouts(2), {tmSeg8});
  EXPECT_FALSE(few.found);
  EXPECT_NE(few.problem.find("fewer than 3"), std::string::npos);

  EXPECT_EQ(DefinedEntries({0x00, 0xFF, 0x3F, 0x06, 0xFF}, 8), 2);
}

}  // namespace
