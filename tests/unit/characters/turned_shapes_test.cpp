// Displays mounted upside down or read through a mirror: shapes turned by hand, and every
// shape of the built-in font turned twice coming back.
#include <gtest/gtest.h>

#include "core/characters/turned_shapes.h"

namespace {

PlaceSet Places(std::initializer_list<SegmentPlace> places) {
  PlaceSet set = 0;
  for (SegmentPlace place : places) set |= PlaceBit(place);
  return set;
}

constexpr Turn kRotate{true, false};
constexpr Turn kMirror{false, true};
constexpr Turn kBoth{true, true};

TEST(TurnedShapes, ShapesTurnedByHand) {
  struct Case {
    TSegModel kind;
    Turn turn;
    PlaceSet places;
    PlaceSet turned;
    bool point_left_out;
  };
  const Case cases[] = {
      // A seven upside down: the top bar lands at the bottom, the right strokes on the left.
      {tmSeg7, kRotate, Places({kPlaceA1, kPlaceB, kPlaceC}), Places({kPlaceD1, kPlaceE, kPlaceF}),
       false},
      {tmSeg7, kRotate, Places({kPlaceG1}), Places({kPlaceG1}), false},
      // The point lands top left, which 8 segments lack and 18 have.
      {tmSeg8, kRotate, Places({kPlaceB, kPlaceC, kPlaceDP1}), Places({kPlaceE, kPlaceF}), true},
      {tmSeg18, kRotate, Places({kPlaceB, kPlaceC, kPlaceDP1}),
       Places({kPlaceE, kPlaceF, kPlaceDP2}), false},
      // Half bars land on the other half; the diagonals on their opposites.
      {tmSeg16, kRotate, Places({kPlaceA1, kPlaceG1, kPlaceH, kPlaceK, kPlaceJ}),
       Places({kPlaceD2, kPlaceG2, kPlaceN, kPlaceL, kPlaceM}), false},
      // On 15 segments the top and bottom bars are one piece, the middle bar two.
      {tmSeg15, kRotate, Places({kPlaceA1, kPlaceG1}), Places({kPlaceD1, kPlaceG2}), false},
      // In a mirror left and right swap, top and bottom stay.
      {tmSeg8, kMirror, Places({kPlaceA1, kPlaceB, kPlaceC}), Places({kPlaceA1, kPlaceF, kPlaceE}),
       false},
      {tmSeg8, kMirror, Places({kPlaceB, kPlaceDP1}), Places({kPlaceF}), true},
      {tmSeg17, kMirror, Places({kPlaceA1, kPlaceD2, kPlaceH, kPlaceN}),
       Places({kPlaceA2, kPlaceD1, kPlaceK, kPlaceL}), false},
      {tmSeg18, kMirror, Places({kPlaceDP2}), 0, true},
      // Both together swap top and bottom only.
      {tmSeg7, kBoth, Places({kPlaceA1, kPlaceB}), Places({kPlaceD1, kPlaceC}), false},
      {tmSeg16, kBoth, Places({kPlaceA1, kPlaceH}), Places({kPlaceD1, kPlaceL}), false},
  };
  for (const Case& c : cases) {
    const TurnedShape turned = TurnShape(c.places, c.turn, c.kind);
    EXPECT_EQ(turned.places, c.turned) << "kind " << c.kind << " places " << c.places;
    EXPECT_EQ(turned.point_left_out, c.point_left_out)
        << "kind " << c.kind << " places " << c.places;
  }
}

TEST(TurnedShapes, TurningTwiceGivesEveryShapeBackOnEveryKind) {
  const PlaceSet points = PlaceBit(kPlaceDP1) | PlaceBit(kPlaceDP2);
  for (const Turn turn : {kRotate, kMirror, kBoth}) {
    for (const TSegModel kind : kAllSegModels) {
      for (const auto& [character, places] : SegmentFont::BuiltIn().ShapesFor(kind)) {
        const TurnedShape once = TurnShape(places, turn, kind);
        const TurnedShape twice = TurnShape(once.places, turn, kind);
        // A point left out is gone for good; everything else comes back.
        const PlaceSet expected = once.point_left_out ? places & ~points : places;
        EXPECT_EQ(twice.places, expected)
            << "kind " << kind << " character U+" << std::hex << static_cast<int>(character);
        if (kind == tmSeg18 && turn.rotate && !turn.mirror) {
          EXPECT_FALSE(once.point_left_out);
        }
      }
    }
  }
}

TEST(TurnedShapes, ATurnedTextReadsTheOtherWayRound) {
  const std::vector<DigitPattern> frame = {{Places({kPlaceB, kPlaceC}), 0, U"1"},
                                           {Places({kPlaceA1, kPlaceB, kPlaceC}), 0, U"7"}};
  bool left_out = false;
  const std::vector<DigitPattern> rotated = TurnDigits(frame, kRotate, tmSeg7, left_out);
  ASSERT_EQ(rotated.size(), 2u);
  EXPECT_EQ(rotated[0].places, Places({kPlaceD1, kPlaceE, kPlaceF}));
  EXPECT_EQ(rotated[1].places, Places({kPlaceE, kPlaceF}));
  EXPECT_EQ(TurnDigits(rotated, kRotate, tmSeg7, left_out), frame);
  // Turned top to bottom, the digits keep their order.
  EXPECT_EQ(TurnDigits(frame, kBoth, tmSeg7, left_out)[0].places, Places({kPlaceB, kPlaceC}));
  EXPECT_FALSE(left_out);
}

}  // namespace
