// Places moved to where they land on a turned display.
#include "core/characters/turned_shapes.h"

#include <array>
#include <utility>

#include "core/segments/wiring.h"

namespace {

using PlacePair = std::pair<SegmentPlace, SegmentPlace>;

// Places that trade places when the display is rotated; a place in no pair stays.
constexpr std::array<PlacePair, 6> kRotatedStrokes = {{
    {kPlaceB, kPlaceE},
    {kPlaceC, kPlaceF},
    {kPlaceH, kPlaceN},  // the upper left stroke lands lower right
    {kPlaceJ, kPlaceM},
    {kPlaceK, kPlaceL},
    {kPlaceDP1, kPlaceDP2},
}};

// Places that trade places in a mirror: left and right.
constexpr std::array<PlacePair, 4> kMirroredStrokes = {{
    {kPlaceB, kPlaceF},
    {kPlaceC, kPlaceE},
    {kPlaceH, kPlaceK},
    {kPlaceL, kPlaceN},
}};

bool Has(PlaceSet places, SegmentPlace place) { return (places & PlaceBit(place)) != 0; }

PlaceSet Swapped(PlaceSet places, PlacePair pair) {
  const PlaceSet both = PlaceBit(pair.first) | PlaceBit(pair.second);
  PlaceSet swapped = places & ~both;
  if (Has(places, pair.first)) swapped |= PlaceBit(pair.second);
  if (Has(places, pair.second)) swapped |= PlaceBit(pair.first);
  return swapped;
}

// Whether the kind draws the bar whose halves are `right_half` and its left neighbour as two
// pieces.
bool SplitBar(TSegModel kind, std::string_view right_half) {
  return PlacesOfSegment(right_half, kind).has_value();
}

PlaceSet Rotated(PlaceSet places, TSegModel kind) {
  for (const PlacePair& pair : kRotatedStrokes) places = Swapped(places, pair);
  // The top bar lands at the bottom; where the bars are halves, the left half on the right.
  const bool split = SplitBar(kind, "A2");
  places = Swapped(places, split ? PlacePair{kPlaceA1, kPlaceD2} : PlacePair{kPlaceA1, kPlaceD1});
  places = Swapped(places, split ? PlacePair{kPlaceA2, kPlaceD1} : PlacePair{kPlaceA2, kPlaceD2});
  if (SplitBar(kind, "G2")) places = Swapped(places, {kPlaceG1, kPlaceG2});
  return places;
}

PlaceSet Mirrored(PlaceSet places, TSegModel kind) {
  for (const PlacePair& pair : kMirroredStrokes) places = Swapped(places, pair);
  if (SplitBar(kind, "A2")) places = Swapped(places, {kPlaceA1, kPlaceA2});
  if (SplitBar(kind, "D2")) places = Swapped(places, {kPlaceD1, kPlaceD2});
  if (SplitBar(kind, "G2")) places = Swapped(places, {kPlaceG1, kPlaceG2});
  // A point on the right lands on the left and the other way round: no display has one there.
  return places & ~(PlaceBit(kPlaceDP1) | PlaceBit(kPlaceDP2));
}

}  // namespace

TurnedShape TurnShape(PlaceSet places, Turn turn, TSegModel kind) {
  TurnedShape turned{places, false};
  if (turn.rotate) turned.places = Rotated(turned.places, kind);
  if (turn.mirror) turned.places = Mirrored(turned.places, kind);
  // A point moved to where the kind has none is left out.
  const PlaceSet points = PlaceBit(kPlaceDP1) | PlaceBit(kPlaceDP2);
  turned.places &= ~(points & ~PlacesOfKind(kind));
  turned.point_left_out = (places & points) != 0 && (turned.places & points) == 0;
  return turned;
}

SegmentFont TurnedFont(const SegmentFont& font, Turn turn) {
  SegmentFont turned = font;
  for (const TSegModel kind : kAllSegModels) {
    for (const auto& [character, places] : font.ShapesFor(kind)) {
      // A shape that was a point alone and lost it is taken out: the display cannot show it.
      turned.SetShape(kind, character, TurnShape(places, turn, kind).places);
    }
  }
  return turned;
}

std::u32string PointsLeftOut(const SegmentFont& font, Turn turn, TSegModel kind,
                             std::u32string_view characters) {
  std::u32string left_out;
  for (char32_t character : characters) {
    const std::optional<PlaceSet> shape = font.ShapeOf(character, kind);
    if (shape && TurnShape(*shape, turn, kind).point_left_out &&
        left_out.find(character) == std::u32string::npos)
      left_out += character;
  }
  return left_out;
}

std::vector<DigitPattern> TurnDigits(const std::vector<DigitPattern>& frame, Turn turn,
                                     TSegModel kind, bool& point_left_out) {
  std::vector<DigitPattern> turned(frame.rbegin(), frame.rend());
  if (!turn.Any()) return frame;
  // A rotation and a mirror together swap top and bottom only: the digits stay in order.
  if (turn.rotate && turn.mirror) turned.assign(frame.begin(), frame.end());
  for (DigitPattern& digit : turned) {
    const TurnedShape shape = TurnShape(digit.places, turn, kind);
    digit.places = shape.places;
    point_left_out = point_left_out || shape.point_left_out;
  }
  return turned;
}
