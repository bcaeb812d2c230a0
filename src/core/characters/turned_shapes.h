// Shapes of a display mounted upside down or read through a mirror: each place moved to the
// place it lands on, so that the turned display shows the character the right way round.
#pragma once

#include <string>
#include <vector>

#include "core/characters/digit_text.h"
#include "core/characters/segment_font.h"

// How a display is turned. Rotating by 180 degrees moves the top to the bottom and the left to
// the right; mirroring swaps left and right only, as a display seen in a mirror; both together
// swap top and bottom.
struct Turn {
  bool rotate = false;
  bool mirror = false;

  bool Any() const { return rotate || mirror; }
};

struct TurnedShape {
  PlaceSet places = 0;
  // A point landed where the kind has none (only 18 segments have one top left, DP2, and no
  // display has one on the left at the bottom or on the right at the top) and was left out.
  bool point_left_out = false;
};

// `places` of a shape on `kind` moved to where they land. A bar that is one piece on the kind
// stays named by its left half (A1 with D1 on seven segments); a bar of two halves swaps them
// where the turn swaps left and right. Turning twice the same way gives the shape back, but
// for a point left out.
TurnedShape TurnShape(PlaceSet places, Turn turn, TSegModel kind);

// `font` with every shape of every kind turned.
SegmentFont TurnedFont(const SegmentFont& font, Turn turn);

// The characters of `characters` whose shape on `kind` in `font` (the font before turning)
// loses its point when turned, once each.
std::u32string PointsLeftOut(const SegmentFont& font, Turn turn, TSegModel kind,
                             std::u32string_view characters);

// A frame of digits from the left as the turned display shows it: the digits in the other
// order when the turn swaps left and right (a rotation or a mirror; both together do not),
// each digit's places turned. `point_left_out` is set when a point landed where the kind has none.
std::vector<DigitPattern> TurnDigits(const std::vector<DigitPattern>& frame, Turn turn,
                                     TSegModel kind, bool& point_left_out);
