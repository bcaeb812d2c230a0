// A wired display: settings read as the window loads them, the window's pin check, and words
// encoded and decoded through the window's own walk, round trips included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/segments/wiring.h"
#include "wirings.h"

namespace {

// Digit 0 lights A1, B, C, D1, E and F, that is bits 0, 2, 4, 6, 7 and 1: 1 + 4 + 16 + 64 + 128 +
// 2 = 215, or 0xD7. With tcCA lit bits are 0, so the same digit is 0x28.
Wiring ExampleWiring(TSegConfig polarity) {
  return Wired(
      tmSeg8, polarity,
      {{"A1", 0}, {"F", 1}, {"B", 2}, {"G1", 3}, {"C", 4}, {"DP1", 5}, {"D1", 6}, {"E", 7}});
}

std::vector<uint32_t> Words(const Wiring& wiring, std::u32string_view characters) {
  const WiredDisplay display(wiring);
  std::vector<uint32_t> words;
  for (char32_t c : characters) words.push_back(display.EncodeCharacter(c).value());
  return words;
}

TEST(Wiring, TheHexDigitsOfTheWorkedExample) {
  EXPECT_EQ(Words(ExampleWiring(tcCC), U"0123456789AbCdEF"),
            (std::vector<uint32_t>{0xD7, 0x14, 0xCD, 0x5D, 0x1E, 0x5B, 0xDB, 0x15, 0xDF, 0x5F, 0x9F,
                                   0xDA, 0xC3, 0xDC, 0xCB, 0x8B}));
  EXPECT_EQ(Words(ExampleWiring(tcCA), U"0123"), (std::vector<uint32_t>{0x28, 0xEB, 0x32, 0xA2}));
  EXPECT_EQ(Words(SegmentAAtBitZero(tmSeg8, tcCC), U"012"),
            (std::vector<uint32_t>{0x3F, 0x06, 0x5B}));
}

TEST(Wiring, WordsOfEveryKindWorkedOutByHand) {
  struct Case {
    Wiring wiring;
    char32_t character;
    uint32_t word;
  };
  // The A lights A1, B, C, E, F, G1 and G2: 1 + 2 + 4 + 16 + 32 + 64 + 128 = 0xF7. The 0 adds K
  // and L, bits 10 and 11, to the six outer bars: 0xC00 + 0x3F.
  const Wiring backpack = Wired(tmSeg15, tcCC,
                                {{"A1", 0},
                                 {"B", 1},
                                 {"C", 2},
                                 {"D1", 3},
                                 {"E", 4},
                                 {"F", 5},
                                 {"G1", 6},
                                 {"G2", 7},
                                 {"H", 8},
                                 {"J", 9},
                                 {"K", 10},
                                 {"L", 11},
                                 {"M", 12},
                                 {"N", 13},
                                 {"DP1", 14}});
  // DP1 is given a pin although sixteen segments have no point, so it adds nothing to a word until
  // the kind is changed to seventeen. The T is A1, A2, J and M: 0x1 + 0x2 + 0x800 + 0x4000 =
  // 0x4803.
  Wiring in_order = Wired(tmSeg16, tcCC,
                          {{"A1", 0},
                           {"A2", 1},
                           {"B", 2},
                           {"C", 3},
                           {"D1", 4},
                           {"D2", 5},
                           {"E", 6},
                           {"F", 7},
                           {"G1", 8},
                           {"G2", 9},
                           {"H", 10},
                           {"J", 11},
                           {"K", 12},
                           {"L", 13},
                           {"M", 14},
                           {"N", 15},
                           {"DP1", 16}});
  Wiring in_order17 = in_order;
  in_order17.kind = tmSeg17;
  // A word has 8 bits for seven segments and 24 for eighteen, and a common anode inverts that full
  // width. The last case lights the bits of 0x01A290, and 0xFFFFFF less that is 0xFE5D6F, so the
  // unused bits 18 to 23 read 1.
  const Case cases[] = {
      {SegmentAAtBitZero(tmSeg7, tcCC), U'0', 0x3F},
      {SegmentAAtBitZero(tmSeg7, tcCA), U'0', 0xC0},  // bit 7 has no segment and reads 1
      {SegmentAAtBitZero(tmSeg7, tcCA), U'-', 0xBF},
      {Wiring{}, U'8', 0xFE},  // defaults: A1 at bit 7, DP1 at bit 0
      {Wiring{}, U'.', 0x01},
      {Wiring{}, U'A', 0xEE},
      {backpack, U'A', 0x00F7},
      {backpack, U'0', 0x0C3F},
      {backpack, U'!', 0x4006},  // the right bar and the point
      {backpack, U'Z', 0x0C09},  // the top and bottom bars are one piece each
      {in_order, U'!', 0x000C},  // no point on sixteen segments: the right bar alone
      {in_order, U'T', 0x4803},
      {in_order17, U'?', 0x014207},
      {in_order17, U'.', 0x010000},
      {Wired(tmSeg18, tcCA, {}), U'I', 0xFE5D6F},  // defaults, inverted within 24 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WiredDisplay(c.wiring).EncodeCharacter(c.character), c.word)
        << "kind " << c.wiring.kind << " character " << char(c.character);
  }
}

// Gives each usable wiring in both polarities. Four fixed wirings and six shuffles make twenty for
// eight segments; seven segments lose the two that need bit 7, which leaves sixteen.
std::vector<Wiring> SeveralWirings(TSegModel kind) {
  std::vector<Wiring> wirings = {
      Wiring{}, ExampleWiring(tcCC), SegmentAAtBitZero(kind, tcCC),
      Wired(kind, tcCC,
            {{"DP1", 7}, {"A1", 6}, {"B", 5}, {"C", 4}, {"D1", 3}, {"E", 2}, {"F", 1}, {"G1", 0}})};
  // And shuffles: seven segments take the bits 0 to 6, eight all eight.
  std::mt19937 random(7);
  for (int i = 0; i < 6; ++i) {
    std::vector<int> bits = {0, 1, 2, 3, 4, 5, 6, 7};
    // Only the first SegmentCount(kind) bits are shuffled, so for seven segments the 7 stays last
    // and goes to DP1, which that kind lacks. The constant seed starts each run from the same
    // random sequence.
    std::shuffle(bits.begin(), bits.begin() + SegmentCount(kind), random);
    wirings.push_back(Wired(kind, tcCC,
                            {{"A1", bits[0]},
                             {"B", bits[1]},
                             {"C", bits[2]},
                             {"D1", bits[3]},
                             {"E", bits[4]},
                             {"F", bits[5]},
                             {"G1", bits[6]},
                             {"DP1", bits[7]}}));
  }
  std::vector<Wiring> both;
  for (Wiring wiring : wirings) {
    // The kind must be set before the pins are checked, because the defaults and ExampleWiring
    // arrive as eight segments and the range depends on the kind.
    wiring.kind = kind;
    if (!PinProblems(wiring).empty()) continue;  // 7 segments refuse a pin 7
    for (TSegConfig polarity : {tcCC, tcCA}) {
      wiring.polarity = polarity;
      both.push_back(wiring);
    }
  }
  return both;
}

TEST(Wiring, EveryWordOfSevenAndEightSegmentsDecodesAndEncodesToItself) {
  for (TSegModel kind : {tmSeg7, tmSeg8}) {
    const std::vector<Wiring> wirings = SeveralWirings(kind);
    EXPECT_GE(wirings.size(), 10u);
    for (const Wiring& wiring : wirings) {
      const WiredDisplay display(wiring);
      for (uint32_t word = 0; word < 256; ++word) {
        const DecodedWord decoded = display.Decode(word);
        ASSERT_EQ(display.Encode(decoded.places, decoded.stray_bits), word)
            << "kind " << kind << " polarity " << wiring.polarity << " word " << word;
        // Only the eighth bit of seven segments is stray, and only when it is lit.
        const bool eighth_lit = ((wiring.polarity == tcCC ? word : ~word) & 0x80) != 0;
        // Stray bits are reported as lit bits, not as raw ones: on a common anode of seven
        // segments the word 0x40 has bit 7 clear, which means lit, so 0x80 is expected.
        EXPECT_EQ(decoded.stray_bits, kind == tmSeg7 && eighth_lit ? 0x80u : 0u);
      }
    }
  }
}

TEST(Wiring, RemappingThereAndBackIsTheIdentity) {
  for (TSegModel kind : {tmSeg7, tmSeg8}) {
    const std::vector<Wiring> wirings = SeveralWirings(kind);
    for (const Wiring& from : wirings) {
      for (const Wiring& to : wirings) {
        const WiredDisplay source(from), target(to);
        for (uint32_t word = 0; word < 256; ++word) {
          const DecodedWord decoded = source.Decode(word);
          if (decoded.stray_bits != 0) continue;  // a bit of no segment has no place to go
          // Places do not depend on the wiring, which is what lets them cross over. With
          // ExampleWiring(tcCC) as source, 0x14 is B and C; SegmentAAtBitZero makes that 0x06, and
          // decoding there and encoding back must give 0x14.
          const uint32_t there = target.Encode(decoded.places);
          ASSERT_EQ(source.Encode(target.Decode(there).places), word);
        }
      }
    }
  }
}

TEST(Wiring, DecodingNamesLitSegmentsAndStrayBits) {
  const WiredDisplay display(ExampleWiring(tcCC));
  const DecodedWord zero = display.Decode(0xD7);
  EXPECT_EQ(display.LitSegmentNames(zero.places),
            (std::vector<std::string>{"A1", "B", "C", "D1", "E", "F"}));
  EXPECT_EQ(display.CharactersFor(0xD7), U"0O");  // seven bars draw both alike
  EXPECT_EQ(display.CharactersFor(0x00), U" ");
  EXPECT_EQ(display.Decode(0x3D7).stray_bits, 0x300u);  // beyond the width
  EXPECT_EQ(WiredDisplay(ExampleWiring(tcCA)).CharactersFor(0x28), U"0O");
  // The digits follow the width of the word: 8 bits take two, and the 24 bits of eighteen segments
  // take six.
  EXPECT_EQ(display.WordText(0x5), "0x05");
  EXPECT_EQ(WiredDisplay(Wired(tmSeg18, tcCC, {})).WordText(0x5), "0x000005");
}

TEST(Wiring, PinProblemsAreTheWindowsRedLabels) {
  struct Case {
    Wiring wiring;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  Wiring empty_and_junk;
  // pin_texts runs parallel to kPinSegmentNames, so slot 2 is B, 3 is C and 16 is DP1. The texts
  // are set directly because Wired takes only integers.
  empty_and_junk.pin_texts[2] = "";                  // B
  empty_and_junk.pin_texts[3] = "x5";                // C
  Wiring doubled = Wired(tmSeg8, tcCC, {{"E", 6}});  // B holds 6 already
  Wiring leading_zero = Wired(tmSeg8, tcCC, {{"F", 0}});
  leading_zero.pin_texts[16] = "00";  // DP1: the same number as F's 0
  // Problems come in slot order, not in the order of the pins. A shared pin is reported at both
  // holders, each naming the other: E moved to 6 meets B's default 6. Numbers are compared, so
  // "00" clashes with 0.
  const Case cases[] = {
      {Wiring{}, {}},
      {Wired(tmSeg7, tcCC, {}), {{"A1", "pin 7 is beyond bit 6"}}},
      {Wired(tmSeg16, tcCC, {}), {{"A2", "pin 16 is beyond bit 15"}}},
      {empty_and_junk, {{"B", "no pin"}, {"C", "\"x5\" is not a pin number"}}},
      {doubled, {{"B", "pin 6 is also E's"}, {"E", "pin 6 is also B's"}}},
      {leading_zero, {{"F", "pin 0 is also DP1's"}, {"DP1", "pin 0 is also F's"}}},
      // A doubled pin of a segment the kind does not have is no problem.
      {Wired(tmSeg8, tcCC, {{"H", 6}}), {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> problems;
    for (const PinProblem& problem : PinProblems(c.wiring))
      problems.emplace_back(problem.segment, problem.reason);
    EXPECT_EQ(problems, c.expected);
  }
}

TEST(Wiring, SettingsAreReadAsTheWindowLoadsThem) {
  struct Case {
    const char* text;
    TSegModel kind;
    TSegConfig polarity;
    const char* a1;
  };
  // Reading starts from the defaults, so an empty document gives eight segments, common cathode
  // and A1 on 7. Section and key names match in any case, and blanks around a value are dropped.
  const Case cases[] = {
      {"", tmSeg8, tcCC, "7"},
      {"[Params]\nRadioButton_Seg15_Checked=1\n", tmSeg15, tcCC, "7"},
      {"[params]\nedit_a1_text= 3 \nradiobutton_ca_checked=1\n", tmSeg8, tcCA, "3"},
      // The later button of the settings list wins: 8 after 16, CC after CA.
      {"[Params]\nRadioButton_Seg8_Checked=1\nRadioButton_Seg16_Checked=1\n"
       "RadioButton_CC_Checked=1\nRadioButton_CA_Checked=1\n",
       tmSeg8, tcCC, "7"},
      // Clearing the checked kind leaves none checked: the kind stays. Clearing CC leaves
      // the polarity to the common anode, as the window's handler reads it.
      {"[Params]\nRadioButton_Seg8_Checked=0\nRadioButton_CC_Checked=0\n", tmSeg8, tcCA, "7"},
      // Values that are neither 0 nor 1 change nothing; other sections are not read.
      {"[Params]\nRadioButton_Seg18_Checked=2\n[Other]\nRadioButton_Seg7_Checked=1\n", tmSeg8, tcCC,
       "7"},
      {"[Params]\nRadioButton_Seg18_Checked=yes\nRadioButton_Seg17_Checked=1\n", tmSeg17, tcCC,
       "7"},
  };
  for (const Case& c : cases) {
    const WiringRead read = ReadWiring(IniDocument::Parse(c.text));
    EXPECT_EQ(read.wiring.kind, c.kind) << c.text;
    EXPECT_EQ(read.wiring.polarity, c.polarity) << c.text;
    EXPECT_EQ(read.wiring.pin_texts[0], c.a1) << c.text;
  }
  // The byte 0xff cannot occur in UTF-8, so the value is not taken: B keeps its default 6 and the
  // key is reported.
  const WiringRead not_text = ReadWiring(IniDocument::Parse("[Params]\nEdit_B_Text=\xff\n"));
  EXPECT_EQ(not_text.wiring.pin_texts[2], "6");
  EXPECT_EQ(not_text.ignored_keys, std::vector<std::string>{"Edit_B_Text"});

  // A pin edit holds two characters: a longer text is cut as the window cuts it.
  const WiringRead cut = ReadWiring(IniDocument::Parse("[Params]\nEdit_A1_Text= 0007\n"));
  // Blanks go first and the cut comes second; the other way round would leave a blank and a single
  // 0.
  EXPECT_EQ(cut.wiring.pin_texts[0], "00");
  EXPECT_EQ(cut.cut_keys, std::vector<std::string>{"Edit_A1_Text"});
  EXPECT_TRUE(cut.pin_given[0]);
  EXPECT_FALSE(cut.pin_given[2]);
}

TEST(Wiring, OnlyTheWindowsKeysMakeAFileHoldSettings) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes, where a plain literal would end at the first. The 1 is
  // written \x31, because \0 followed directly by the digit 1 would be read as one octal escape.
  const std::pair<std::string, bool> cases[] = {
      {"", false},
      {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, false},
      {"[Params]\nOther=1\n[Edit]\nEdit_A1_Text=3\n", false},
      {"[\0P\0a\0r\0a\0m\0s\0]\0\n\0C\0h\0e\0c\0k\0B\0o\0x\0_\0L\0a\0b\0e\0l\0s\0"
       "_\0C\0h\0e\0c\0k\0e\0d\0=\0\x31\0"s,
       false},  // UTF-16 without its mark
      {"[Params]\nCheckBox_Labels_Checked=0\n", true},
      {"[params]\nradiobutton_cc_checked=1\n", true},
      {"[Params]\nEdit_DP2_Text=\n", true},
  };
  for (const auto& [text, holds] : cases)
    EXPECT_EQ(ReadWiring(IniDocument::Parse(text)).holds_settings, holds) << text;
}

TEST(Wiring, WrittenSettingsReadBackAndKeepTheRestOfTheFile) {
  IniDocument document = IniDocument::Parse(
      "[Params]\nCheckBox_Labels_Checked=1\nEdit_A1_Text=9\n"
      "[Mine]\nkeep=this\n");
  Wiring wiring = ExampleWiring(tcCA);
  wiring.pin_texts[0] = "";  // A1 was not found
  WriteWiring(wiring, document);
  // Only pins of the kind's own segments are written, so there is no Edit_A2_Text. Each kind and
  // polarity button gets a line, 0 where it is not chosen, so an older 1 cannot remain.
  EXPECT_EQ(document.Serialize(),
            "[Params]\nCheckBox_Labels_Checked=1\nEdit_A1_Text=\nEdit_B_Text=2\nEdit_C_Text=4\n"
            "Edit_D1_Text=6\nEdit_DP1_Text=5\nEdit_E_Text=7\nEdit_F_Text=1\nEdit_G1_Text=3\n"
            "RadioButton_CA_Checked=1\nRadioButton_CC_Checked=0\n"
            "RadioButton_Seg15_Checked=0\nRadioButton_Seg16_Checked=0\n"
            "RadioButton_Seg17_Checked=0\nRadioButton_Seg18_Checked=0\n"
            "RadioButton_Seg7_Checked=0\nRadioButton_Seg8_Checked=1\n"
            "[Mine]\nkeep=this\n");
  const Wiring read = ReadWiring(document).wiring;
  EXPECT_EQ(read.kind, wiring.kind);
  EXPECT_EQ(read.polarity, wiring.polarity);
  // The pins that were not written agree too, because both sides hold the defaults for them.
  EXPECT_EQ(read.pin_texts, wiring.pin_texts);
}

}  // namespace
