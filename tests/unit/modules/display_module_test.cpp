// Module files read into where each digit lies in the chip's memory, and the images of digits
// on them: a word per digit, the transposed table, and a segment LCD that spreads one digit
// over two positions.
#include <gtest/gtest.h>

#include "core/modules/display_module.h"
#include "core/modules/memory_image.h"

namespace {

// 8 segments, a to g at bits 0 to 6 and the point at bit 7, common cathode.
const std::string kSegmentAAtBitZero =
    "[Params]\nEdit_A1_Text=0\nEdit_B_Text=1\nEdit_C_Text=2\nEdit_D1_Text=3\nEdit_E_Text=4\n"
    "Edit_F_Text=5\nEdit_G1_Text=6\nEdit_DP1_Text=7\nRadioButton_Seg8_Checked=1\n"
    "RadioButton_Seg7_Checked=0\n";

PlaceSet Places(std::initializer_list<SegmentPlace> places) {
  PlaceSet set = 0;
  for (SegmentPlace place : places) set |= PlaceBit(place);
  return set;
}

const PlaceSet kOne = Places({kPlaceB, kPlaceC});
const PlaceSet kSeven = Places({kPlaceA1, kPlaceB, kPlaceC});

TEST(DisplayModule, APresetIsAModuleOfOneDigit) {
  const ModuleRead read = ReadModuleText("; a preset\n" + kSegmentAAtBitZero);
  ASSERT_FALSE(read.problem);
  EXPECT_EQ(read.description, "a preset");
  EXPECT_EQ(read.module.digits, 1u);
  const MemoryImage image = ModuleImage(read.module, read.wiring.wiring, {{kOne, 0, U"1"}}, false);
  EXPECT_EQ(image.bytes, std::vector<uint8_t>{0x06});
}

TEST(DisplayModule, ASegmentLcdSpreadsADigitOverTwoPositions) {
  // Each digit's a, b, c, d at bits 3 to 0 of its first address, f, g, e at bits 3 to 1 of
  // the next; the colon at bit 0 of the second digit's second address.
  const ModuleRead read = ReadModuleText(kSegmentAAtBitZero +
                                         "[Module]\ndigits = 2\n"
                                         "digit1 = A1@0:3 B@0:2 C@0:1 D1@0:0 F@1:3 G1@1:2 E@1:1\n"
                                         "digit2 = A1@2:3 B@2:2 C@2:1 D1@2:0 F@3:3 G1@3:2 E@3:1\n"
                                         "colon-bit = 3:0\n");
  ASSERT_FALSE(read.problem) << read.problem->message;
  const MemoryImage image =
      ModuleImage(read.module, read.wiring.wiring, {{kSeven, 0, U"7"}, {kOne, 0, U"1"}}, true);
  EXPECT_EQ(image.first_address, 0u);
  // 7: a b c at 0 (0b1110), nothing at 1; 1: b c at 2 (0b0110), the colon at 3.
  EXPECT_EQ(image.bytes, (std::vector<uint8_t>{0x0E, 0x00, 0x06, 0x01}));
  EXPECT_EQ(image.positions.size(), 4u);
  EXPECT_EQ(image.positions[3].label, "digit 2 (1), colon");
}

TEST(DisplayModule, TheTransposedTableHoldsASegmentLineOfEveryDigit) {
  const ModuleRead read = ReadModuleText(kSegmentAAtBitZero +
                                         "[Module]\ndigits = 2\nlayout = segments\norder = 1 0\n"
                                         "addresses = 0x10 0x11 0x12 0x13 0x14 0x15 0x16 0x17\n");
  ASSERT_FALSE(read.problem) << read.problem->message;
  // 1 on the left is written as bit 1, 7 on the right as bit 0: a lights in 7 only.
  const MemoryImage image =
      ModuleImage(read.module, read.wiring.wiring, {{kOne, 0, U"1"}, {kSeven, 0, U"7"}}, false);
  EXPECT_EQ(image.first_address, 0x10u);
  EXPECT_EQ(image.bytes, (std::vector<uint8_t>{0x01, 0x03, 0x03, 0, 0, 0, 0, 0}));
  EXPECT_EQ(image.positions[0].label, "segment A1");
}

TEST(DisplayModule, WidePositionsTakeTheirBytesInTheirOrder) {
  const std::string module = kSegmentAAtBitZero +
                             "[Module]\ndigits = 2\nwidth = 16\nselect = 0x01 0x02\n"
                             "addresses = 0 2\nbyte-order = ";
  for (const auto& [order, bytes] :
       {std::pair{"big", std::vector<uint8_t>{0x07, 0x01, 0x06, 0x02}},
        std::pair{"little", std::vector<uint8_t>{0x01, 0x07, 0x02, 0x06}}}) {
    const ModuleRead read = ReadModuleText(module + order + "\n");
    ASSERT_FALSE(read.problem) << read.problem->message;
    const MemoryImage image =
        ModuleImage(read.module, read.wiring.wiring, {{kSeven, 0, U"7"}, {kOne, 0, U"1"}}, false);
    EXPECT_EQ(image.bytes, bytes) << order;
    EXPECT_EQ(image.positions[0].word, 0x0701u);
  }
}

}  // namespace
