// Draws a display from two templates: the strokes, and under each stroke the place it belongs
// to.
#include "font/output/display_drawing.h"

#include <string_view>

#include "core/segments/display_kinds.h"
namespace {

// Places by letter: a A1, b A2, B, C, d D1, e D2, E, F, g G1, h G2, H, J, K, L, M, N,
// p DP1, q DP2. Where two halves of a bar meet, x, y and z (the top, bottom and middle bar)
// light only when both halves do, so that a whole bar draws as one line.
struct Figure {
  std::string_view strokes[9];
  std::string_view places[9];
  int rows;
};

// clang-format off
constexpr Figure kSevenSegments = {
    {" ------",
     "|      |",
     "|      |",
     " ------",
     "|      |",
     "|      |",
     " ------  o"},
    {" aaaaaa",
     "F      B",
     "F      B",
     " gggggg",
     "E      C",
     "E      C",
     " dddddd  p"},
    7};
// clang-format on

// The first two columns hold the second point; they are left out on a display without one.
// clang-format off
constexpr Figure kSixteenSegments = {
    {"o  -----------",
     "  |\\    |    /|",
     "  | \\   |   / |",
     "  |  \\  |  /  |",
     "   -----------",
     "  |  /  |  \\  |",
     "  | /   |   \\ |",
     "  |/    |    \\|",
     "   -----------  o"},
    {"q  aaaaaxbbbbb",
     "  FH    J    KB",
     "  F H   J   K B",
     "  F  H  J  K  B",
     "   gggggzhhhhh",
     "  E  L  M  N  C",
     "  E L   M   N C",
     "  EL    M    NC",
     "   dddddyeeeee  p"},
    9};
// clang-format on

bool Lit(char place, PlaceSet lit) {
  const auto has = [lit](SegmentPlace p) { return (lit & PlaceBit(p)) != 0; };
  switch (place) {
    case 'a': return has(kPlaceA1);
    case 'b': return has(kPlaceA2);
    case 'x': return has(kPlaceA1) && has(kPlaceA2);
    case 'B': return has(kPlaceB);
    case 'C': return has(kPlaceC);
    case 'd': return has(kPlaceD1);
    case 'e': return has(kPlaceD2);
    case 'y': return has(kPlaceD1) && has(kPlaceD2);
    case 'E': return has(kPlaceE);
    case 'F': return has(kPlaceF);
    case 'g': return has(kPlaceG1);
    case 'h': return has(kPlaceG2);
    case 'z': return has(kPlaceG1) && has(kPlaceG2);
    case 'H': return has(kPlaceH);
    case 'J': return has(kPlaceJ);
    case 'K': return has(kPlaceK);
    case 'L': return has(kPlaceL);
    case 'M': return has(kPlaceM);
    case 'N': return has(kPlaceN);
    case 'p': return has(kPlaceDP1);
    case 'q': return has(kPlaceDP2);
  }
  return false;
}

}  // namespace

std::string DrawDisplay(TSegModel kind, PlaceSet lit) {
  const bool seven = FamilyOf(kind) == DisplayFamily::SevenSegment;
  const Figure& figure = seven ? kSevenSegments : kSixteenSegments;
  const std::size_t skip = !seven && (PlacesOfKind(kind) & PlaceBit(kPlaceDP2)) == 0 ? 2 : 0;
  // Only the kind's own places can be lit.
  lit &= PlacesOfKind(kind);
  std::string text;
  for (int row = 0; row < figure.rows; ++row) {
    std::string line;
    for (std::size_t column = skip; column < figure.strokes[row].size(); ++column) {
      line += Lit(figure.places[row][column], lit) ? figure.strokes[row][column] : ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line;
    text += '\n';
  }
  return text;
}
