// The code word: widths per kind, polarity, shared pins, missing pins and pins out of range.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "built_in_table.h"
#include "core/segments/code_word.h"

namespace {

// The pins the edits hold after a reset.
const std::map<std::string, int32_t> kDefaultPins = {
    {"A1", 7}, {"A2", 16}, {"B", 6},  {"C", 5},   {"D1", 4},  {"D2", 15},
    {"E", 3},  {"F", 2},   {"G1", 1}, {"G2", 10}, {"H", 14},  {"J", 13},
    {"K", 12}, {"L", 11},  {"M", 9},  {"N", 8},   {"DP1", 0}, {"DP2", 17}};

TSeg TableWithDefaultPins(TSegModel kind, TSegConfig polarity) {
  TSeg seg = BuiltInTable(kind);
  for (TSegStroke& stroke : seg.SegmentTable) stroke.Pin = kDefaultPins.at(stroke.Txt.Text);
  seg.CommonAnode = polarity;
  return seg;
}

void Light(TSeg& seg, const std::vector<TSegPin>& ids) {
  for (TSegPin id : ids) seg.SegmentTable[id].Lit = true;
}

void LightAll(TSeg& seg) {
  for (TSegStroke& stroke : seg.SegmentTable) stroke.Lit = true;
}

TEST(CodeWord, DefaultPinsOverKindsAndPolarities) {
  struct Case {
    TSegModel kind;
    TSegConfig polarity;
    std::vector<TSegPin> lit;
    bool all_lit;
    const char* expected;
  };
  const Case cases[] = {
      {tmSeg8, tcCC, {tpA}, false, "0x80"},
      {tmSeg8, tcCA, {tpA}, false, "0x7F"},
      {tmSeg8, tcCC, {}, false, "0x00"},
      {tmSeg8, tcCA, {}, false, "0xFF"},
      {tmSeg8, tcCC, {tpB}, false, "0x40"},
      {tmSeg8, tcCC, {}, true, "0xFF"},
      {tmSeg7, tcCC, {}, true, "0xFE"},  // bit 0 is DP1's, which 7 segments lack
      {tmSeg15, tcCC, {tpA, tpC, tpE, tpG1}, false, "0x00AA"},  // upper case, padded
      {tmSeg15, tcCC, {}, true, "0x7FFF"},
      {tmSeg15, tcCA, {}, true, "0x8000"},
      // A2's default 16 lies beyond the 16 kept bits and drops out.
      {tmSeg16, tcCC, {}, true, "0xFFFE"},
      {tmSeg16, tcCA, {}, true, "0x0001"},
      {tmSeg16, tcCC, {tpA2}, false, "0x0000"},
      {tmSeg17, tcCC, {tpB}, false, "0x000040"},
      {tmSeg18, tcCC, {}, true, "0x03FFFF"},
      {tmSeg18, tcCA, {}, true, "0xFC0000"},
      {tmSeg18, tcCC, {tpDP2}, false, "0x020000"},
  };
  for (const Case& c : cases) {
    TSeg seg = TableWithDefaultPins(c.kind, c.polarity);
    if (c.all_lit) LightAll(seg);
    Light(seg, c.lit);
    EXPECT_EQ(CodeWordText(seg), c.expected) << "kind " << c.kind << " polarity " << c.polarity;
  }
}

TEST(CodeWord, ValuesThatAreNoDisplayKindGiveTheBarePrefix) {
  for (int kind : {0, 5, 8, 13, 18, 31, 32, -1}) {
    TSeg seg = TableWithDefaultPins(static_cast<TSegModel>(kind), tcCA);
    LightAll(seg);
    EXPECT_EQ(CodeWordText(seg), "0x") << kind;
    EXPECT_EQ(CodeWordDigitCount(static_cast<TSegModel>(kind)), 0) << kind;
  }
}

TEST(CodeWord, LaterRecordDecidesASharedPin) {
  struct Case {
    bool b_lit, c_lit;
    const char* expected;
  };
  // B (index 3) and C (index 4) both on pin 6.
  const Case cases[] = {
      {true, false, "0x00"}, {false, true, "0x40"}, {true, true, "0x40"}, {false, false, "0x00"}};
  for (const Case& c : cases) {
    TSeg seg = TableWithDefaultPins(tmSeg8, tcCC);
    seg.SegmentTable[tpC].Pin = 6;
    seg.SegmentTable[tpB].Lit = c.b_lit;
    seg.SegmentTable[tpC].Lit = c.c_lit;
    EXPECT_EQ(CodeWordText(seg), c.expected) << c.b_lit << c.c_lit;
  }
}

TEST(CodeWord, PinsWrapModulo32AndMissingPinsDropOut) {
  struct Case {
    int32_t pin;
    const char* cathode;
    const char* anode;
  };
  const Case cases[] = {
      {-1, "0x00", "0xFF"},  // no pin: bit 31, never shown
      {39, "0x80", "0x7F"},  // 39 mod 32 = 7
      {96, "0x01", "0xFE"},  {32, "0x01", "0xFE"},
      {-25, "0x80", "0x7F"},  // low five bits of -25 are 7
      {8, "0x00", "0xFF"},    // beyond the 8 kept bits
      {31, "0x00", "0xFF"},  {INT32_MIN, "0x01", "0xFE"},
  };
  for (const Case& c : cases) {
    for (TSegConfig polarity : {tcCC, tcCA}) {
      TSeg seg = TableWithDefaultPins(tmSeg8, polarity);
      // DP1 leaves bit 0 free for the pins that land there.
      seg.SegmentTable[tpDP1].Pin = -1;
      seg.SegmentTable[tpA].Pin = c.pin;
      seg.SegmentTable[tpA].Lit = true;
      EXPECT_EQ(CodeWordText(seg), polarity == tcCC ? c.cathode : c.anode) << "pin " << c.pin;
    }
  }
}

TEST(CodeWord, RecordsOfOtherKindsLeaveTheWordAlone) {
  TSeg seg = TableWithDefaultPins(tmSeg8, tcCC);
  seg.SegmentTable[tpA].Lit = true;    // pin 7
  seg.SegmentTable[tpA1].Lit = false;  // same name and pin, but only in 16 to 18 segments
  seg.SegmentTable[tpDP1].Pin = -1;    // bit 0 is nobody's in this kind now
  seg.SegmentTable[tpA2].Pin = 0;
  seg.SegmentTable[tpA2].Lit = true;
  seg.SegmentTable[tpDP2].Pin = 0;
  seg.SegmentTable[tpDP2].Lit = true;
  EXPECT_EQ(CodeWordText(seg), "0x80");
  EXPECT_EQ(CodeWordValue(seg), 0x80u);
}

}  // namespace
