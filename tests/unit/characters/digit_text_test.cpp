// Text on several digits: points and colons folded onto digits, alignment, digit order, the
// marquee's frames and the driver-chip table, with words worked out by hand for the wiring
// with segment a at bit 0 (a to g at bits 0 to 6, the point at bit 7).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../segments/wirings.h"
#include "core/characters/digit_text.h"

namespace {

using Words = std::vector<uint32_t>;

DigitReading BuiltInReading(TSegModel kind, bool colon_wired) {
  return {[kind](char32_t character) { return ShapeOf(character, kind); },
          PlacesOfSegment("DP1", kind).value_or(0), colon_wired};
}

// The words of each frame of `text` laid out on the wiring's display, from the left.
std::optional<std::vector<Words>> FrameWords(const Wiring& wiring, std::u32string_view text,
                                             const DigitLayout& layout) {
  const DigitText read = ReadDigitText(text, BuiltInReading(wiring.kind, layout.colon.has_value()));
  const auto frames = DigitFrames(read, layout);
  if (!frames) return std::nullopt;
  std::vector<Words> words;
  for (const auto& frame : *frames) words.push_back(EncodeDigits(WiredDisplay(wiring), frame));
  return words;
}

std::vector<std::u32string> DigitTexts(const std::vector<DigitPattern>& digits) {
  std::vector<std::u32string> texts;
  for (const DigitPattern& digit : digits) texts.push_back(digit.text);
  return texts;
}

TEST(DigitText, TextsOnTheDisplayWithPointsColonsAndAlignment) {
  const Wiring cc = SegmentAAtBitZero(tmSeg8, tcCC);
  const Wiring ca = SegmentAAtBitZero(tmSeg8, tcCA);
  const Wiring seven = SegmentAAtBitZero(tmSeg7, tcCC);
  const ColonWiring colon_at_second_point{1, PlaceBit(kPlaceDP1), 0};
  const ColonWiring colon_on_spare_bit{1, 0, 0x80};
  constexpr auto L = DigitAlign::Left;
  constexpr auto R = DigitAlign::Right;
  struct Case {
    Wiring wiring;
    std::u32string text;
    std::size_t count;
    DigitAlign align;
    std::optional<ColonWiring> colon;
    std::optional<Words> words;
  };
  const Case cases[] = {
      {cc, U"12.34", 4, R, {}, Words{0x06, 0xDB, 0x4F, 0x66}},
      {ca, U"12.34", 4, R, {}, Words{0xF9, 0x24, 0xB0, 0x99}},
      {cc, U"1.5", 4, R, {}, Words{0x00, 0x00, 0x86, 0x6D}},
      {cc, U"1.5", 4, L, {}, Words{0x86, 0x6D, 0x00, 0x00}},
      {cc, U"3,14", 4, R, {}, Words{0x00, 0xCF, 0x06, 0x66}},
      // A point with no character of its own before it takes a blank digit.
      {cc, U".5", 4, R, {}, Words{0x00, 0x00, 0x80, 0x6D}},
      {cc, U"1..2", 4, L, {}, Words{0x86, 0x80, 0x5B, 0x00}},
      {cc, U"8.", 1, R, {}, Words{0xFF}},
      {cc, U"-1", 4, R, {}, Words{0x00, 0x00, 0x40, 0x06}},
      {cc, U"", 2, R, {}, Words{0x00, 0x00}},
      // The colon is where it is wired, whatever the digits around it in the text.
      {cc, U"12:34", 4, R, colon_at_second_point, Words{0x06, 0xDB, 0x4F, 0x66}},
      {cc, U"1:2", 4, R, colon_at_second_point, Words{0x00, 0x80, 0x06, 0x5B}},
      {cc, U"1234", 4, R, colon_at_second_point, Words{0x06, 0x5B, 0x4F, 0x66}},
      {seven, U"12:3", 4, L, colon_on_spare_bit, Words{0x06, 0xDB, 0x4F, 0x00}},
      // Without a colon wired, ":" is a character: it takes a digit, blank on 8 segments.
      {cc, U"1:2", 3, R, {}, Words{0x06, 0x00, 0x5B}},
      // Seven segments have no point: it is left out, taking no digit.
      {seven, U"1.5", 3, R, {}, Words{0x00, 0x06, 0x6D}},
      {cc, U"12345", 4, R, {}, std::nullopt},
      {cc, U"12:34", 4, R, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    const DigitLayout layout{c.count, c.align, false, c.colon};
    const auto frames = FrameWords(c.wiring, c.text, layout);
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " on " + std::to_string(c.count));
    ASSERT_EQ(frames.has_value(), c.words.has_value());
    if (frames) {
      EXPECT_EQ(*frames, std::vector<Words>{*c.words});
    }
  }
}

TEST(DigitText, ReadingFoldsPointsAndTheColonAndNotesWhatCannotBeShown) {
  // A font of three shapes: "a" lights A1, "!" its stroke and the point, "x" nothing at all.
  const DigitReading reading{[](char32_t character) -> std::optional<PlaceSet> {
                               if (character == U'a') return PlaceBit(kPlaceA1);
                               if (character == U'!')
                                 return PlaceBit(kPlaceB) | PlaceBit(kPlaceDP1);
                               if (character == U'x') return PlaceSet{0};
                               return std::nullopt;
                             },
                             PlaceBit(kPlaceDP1), true};
  struct Case {
    std::u32string text;
    std::vector<std::u32string> digits;
    bool colon_lit;
    std::u32string shapeless;
  };
  const Case cases[] = {
      {U"a.a", {U"a.", U"a"}, false, U""},
      {U"a..", {U"a.", U"."}, false, U""},
      // After the colon a point has no character of its own before it.
      {U"a:.a", {U"a", U".", U"a"}, true, U""},
      // A character whose shape has the point already leaves a point after it its own digit.
      {U"!.", {U"!", U"."}, false, U""},
      {U"x?a??", {U"x", U"?", U"a", U"?", U"?"}, false, U"?"},
      {U"::", {}, true, U""},
  };
  for (const Case& c : cases) {
    const DigitText read = ReadDigitText(c.text, reading);
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(DigitTexts(read.digits), c.digits);
    EXPECT_EQ(read.colon_lit, c.colon_lit);
    EXPECT_EQ(read.shapeless, c.shapeless);
    EXPECT_FALSE(read.points_left_out);
  }
  const DigitText folded = ReadDigitText(U"a.!", reading);
  EXPECT_EQ(folded.digits[0].places, PlaceBit(kPlaceA1) | PlaceBit(kPlaceDP1));
  EXPECT_EQ(folded.digits[1].places, PlaceBit(kPlaceB) | PlaceBit(kPlaceDP1));

  DigitReading without_point = reading;
  without_point.point = 0;
  const DigitText left_out = ReadDigitText(U".a.", without_point);
  EXPECT_EQ(DigitTexts(left_out.digits), std::vector<std::u32string>{U"a"});
  EXPECT_TRUE(left_out.points_left_out);
}

TEST(DigitText, OrderPutsEachDigitWhereItIsWritten) {
  const Wiring wiring = SegmentAAtBitZero(tmSeg8, tcCC);
  const std::vector<DigitPattern> from_left =
      ReadDigitText(U"1234", BuiltInReading(tmSeg8, false)).digits;
  struct Case {
    std::vector<int> order;
    Words words;
  };
  // 1, 2, 3, 4 are 0x06, 0x5B, 0x4F, 0x66.
  const Case cases[] = {
      {{0, 1, 2, 3}, {0x06, 0x5B, 0x4F, 0x66}},
      {{2, 0, 1, 3}, {0x5B, 0x4F, 0x06, 0x66}},  // writes 2, 3, 1, 4
      {{3, 2, 1, 0}, {0x66, 0x4F, 0x5B, 0x06}},
      {{1, 0, 3, 2}, {0x5B, 0x06, 0x66, 0x4F}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EncodeDigits(WiredDisplay(wiring), InWrittenOrder(from_left, c.order)), c.words);
  EXPECT_EQ(ReversedDigitOrder(4), (std::vector<int>{3, 2, 1, 0}));

  const std::vector<int> orders[] = {{}, {0}, {1, 0}, {2, 0, 1, 3}};
  for (const std::vector<int>& order : orders) EXPECT_TRUE(IsDigitOrder(order));
  const std::vector<int> not_orders[] = {{1}, {0, 0}, {0, 2}, {-1, 0}, {0, 1, 1, 3}};
  for (const std::vector<int>& order : not_orders) EXPECT_FALSE(IsDigitOrder(order));
}

TEST(DigitText, AShortWordScrollsThroughAsAMarquee) {
  const Wiring wiring = SegmentAAtBitZero(tmSeg8, tcCC);
  const DigitLayout layout{3, DigitAlign::Right, true, {}};
  // "1." is 0x86, "2" 0x5B: in on the right, out on the left, the first frame blank.
  EXPECT_EQ(FrameWords(wiring, U"1.2", layout), (std::vector<Words>{{0x00, 0x00, 0x00},
                                                                    {0x00, 0x00, 0x86},
                                                                    {0x00, 0x86, 0x5B},
                                                                    {0x86, 0x5B, 0x00},
                                                                    {0x5B, 0x00, 0x00}}));
  // Text longer than the display scrolls the same way; a colon stays lit where it is wired.
  const DigitLayout with_colon{2, DigitAlign::Right, true, ColonWiring{0, PlaceBit(kPlaceDP1), 0}};
  EXPECT_EQ(
      FrameWords(wiring, U"1:23", with_colon),
      (std::vector<Words>{{0x80, 0x00}, {0x80, 0x06}, {0x86, 0x5B}, {0xDB, 0x4F}, {0xCF, 0x00}}));
}

TEST(DigitText, DriverChipTableOfACommonAnodeDisplayWorkedOutByHand) {
  // "12.34" on four digits. Lit segments by digit: 1 = b c; 2. = a b d e g dp; 3 = a b c d g;
  // 4 = b c f g. Each position is a segment line, bit d the d-th digit: a lights in digits 1
  // and 2 (0b0110), b in all four, c in 0, 2 and 3, and so on.
  const Words table{0x06, 0x0F, 0x0D, 0x06, 0x02, 0x08, 0x0E, 0x02};
  const std::vector<DigitPattern> digits =
      ReadDigitText(U"12.34", BuiltInReading(tmSeg8, false)).digits;
  for (TSegConfig polarity : {tcCC, tcCA})
    EXPECT_EQ(DriverChipTable(SegmentAAtBitZero(tmSeg8, polarity), digits, 8), table);

  // Transposed back, it is the table of digits under common cathode.
  const Words digit_words{0x06, 0xDB, 0x4F, 0x66};
  EXPECT_EQ(TransposeBits(table, 4), digit_words);
  EXPECT_EQ(TransposeBits(digit_words, 8), table);

  // Reversed order reverses the bits; a colon on a spare bit gets a position of its own.
  EXPECT_EQ(DriverChipTable(SegmentAAtBitZero(tmSeg8, tcCC),
                            InWrittenOrder(digits, ReversedDigitOrder(4)), 8),
            (Words{0x06, 0x0F, 0x0B, 0x06, 0x04, 0x01, 0x07, 0x04}));
  const ColonWiring colon{1, 0, 0x80};
  EXPECT_EQ(DriverChipPositions(tmSeg7, colon), 8);
  EXPECT_EQ(DriverChipPositions(tmSeg7, std::nullopt), 7);
  std::vector<DigitPattern> clock = ReadDigitText(U"1234", BuiltInReading(tmSeg7, true)).digits;
  LightColon(clock, colon);
  EXPECT_EQ(DriverChipTable(SegmentAAtBitZero(tmSeg7, tcCA), clock, 8),
            (Words{0x06, 0x0F, 0x0D, 0x06, 0x02, 0x08, 0x0E, 0x02}));
}

TEST(DigitText, FramesGivenAsSegmentNames) {
  struct Case {
    std::string line;
    std::size_t count;
    std::vector<PlaceSet> places;
    std::string problem;
  };
  // On 8 segments A1 is the whole top bar.
  const PlaceSet a = PlaceBit(kPlaceA1) | PlaceBit(kPlaceA2);
  const PlaceSet b = PlaceBit(kPlaceB), dp = PlaceBit(kPlaceDP1);
  const Case cases[] = {
      {"A1 B|dp1||", 4, {a | b, dp, 0, 0}, ""},
      {"A1|||", 4, {a, 0, 0, 0}, ""},
      {"A1||||", 4, {a, 0, 0, 0}, ""},  // a "|" may end the line
      {" B |", 1, {b}, ""},
      {"A1|", 3, {}, "2 digits for a display of 3"},
      {"A1||x|", 3, {}, "8 segments have no segment \"x\""},
      {"A2|", 1, {}, "8 segments have no segment \"A2\""},
  };
  for (const Case& c : cases) {
    const SegmentFrame frame = ReadSegmentFrame(c.line, tmSeg8, c.count);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(frame.problem, c.problem);
    std::vector<PlaceSet> places;
    for (const DigitPattern& digit : frame.digits) places.push_back(digit.places);
    EXPECT_EQ(places, c.places);
  }
  // Sixteen segments have the halves of their own.
  EXPECT_EQ(ReadSegmentFrame("A1|", tmSeg16, 1).digits.at(0).places, PlaceBit(kPlaceA1));
}

}  // namespace
