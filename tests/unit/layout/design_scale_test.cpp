// Scaling a 96-dpi design: rounding, the resolution setting, touching spans and the way back
// from a scaled pixel to the design pixel it shows.
#include "core/layout/design_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignScale, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {13, 144, 96, 20},   {13, 120, 96, 16},    {1, 144, 96, 2},
      {1, 120, 96, 1},     {671, 144, 96, 1007}, {671, 192, 96, 1342},
      {-13, 144, 96, -20}, {13, -144, 96, -20},  {-1, 144, 96, -2},
      {0, 144, 96, 0},     {7, 96, 0, 7},        {2000000000, 10, 1, 2147483647},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(DesignScale, ResolutionSettingIsInThousandTwentyFourthsAndUnsetMeansTheDesigns) {
  struct Case {
    int setting, expected;
  };
  const Case cases[] = {
      {-1, 96},
      {0, 96},
      {192 * 1024, 192},
      {144 * 1024, 144},
      {98280, 96},
      {197288, 193},
      {120 * 1024 + 511, 120},
      {1, 48},
      {30 * 1024, 48},
      {2000 * 1024, 960},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PixelsPerInchFromSetting(c.setting), c.expected) << c.setting;
}

TEST(DesignScale, SpansThatTouchInTheDesignStillTouchScaled) {
  for (int to : {72, 120, 144, 168, 192, 240}) {
    const DesignScale scale{96, to};
    for (int start = -5; start < 700; ++start) {
      for (int length : {1, 2, 17, 25, 40, 41}) {
        int first = start, first_length = length;
        int second = start + length, second_length = 3;
        scale.ApplyToSpan(first, first_length);
        scale.ApplyToSpan(second, second_length);
        ASSERT_EQ(first + first_length, second) << to << " dpi, " << start << "+" << length;
        ASSERT_EQ(first, scale.Apply(start));
      }
    }
  }
}

TEST(DesignScale, ScaledPixelTracesBackToTheDesignPixelUnderItsCentre) {
  for (int to : {96, 120, 144, 192, 288}) {
    const DesignScale scale{96, to};
    for (int scaled = -600; scaled < 600; ++scaled) {
      const int design = scale.DesignPixelAt(scaled);
      // Design pixel d covers [d, d + 1) of the design; the centre of the scaled pixel lies at
      // (scaled + 1/2) · 96 / to there.
      const double centre = (scaled + 0.5) * 96.0 / to;
      ASSERT_LE(design, centre) << to << " dpi, pixel " << scaled;
      ASSERT_GT(design + 1, centre) << to << " dpi, pixel " << scaled;
    }
  }
  // At twice the resolution a design pixel shows as two, both leading back to it.
  const DesignScale doubled{96, 192};
  EXPECT_EQ(doubled.DesignPixelAt(330), 165);
  EXPECT_EQ(doubled.DesignPixelAt(331), 165);
  EXPECT_EQ(doubled.DesignPixelAt(-1), -1);
  EXPECT_EQ(DesignScale{}.DesignPixelAt(-7), -7);
}

}  // namespace
