// Reads --rotate and --mirror and turns the font for them.
#include "font/options/turn_choice.h"

#include "core/base/message_text.h"
#include "font/font_failure.h"
#include "font/options/wiring_choice.h"
#include "font/output/table_formats.h"

// Reads the turn from the command line and applies it to a font, reporting points the display
// cannot show. TurnFontFor calls ChooseTurn, returns the font unchanged when no turn is asked for,
// and otherwise reports before it turns.
Turn ChooseTurn(const ParsedCommand& parsed) {
  Turn turn;
  if (const std::string* rotate = parsed.Value(kRotateOption)) {
    // Segments do not land on segments at a quarter turn.
    if (*rotate != "180") throw FontFailure("--rotate takes 180, not " + Quoted(*rotate));
    turn.rotate = true;
  }
  turn.mirror = parsed.Flag(kMirrorFlag);
  return turn;
}

void ReportPointsLeftOut(Turn turn, TSegModel kind, std::string_view what, std::ostream& err) {
  // A half turn alone takes a point from bottom right to top left; a mirror moves it elsewhere, so
  // the corner is then not named.
  err << "tavik-font: " << what << " land" << (turn.mirror ? "" : " top left") << " where "
      << DisplayName(kind) << " have no point; left out\n";
}

SegmentFont TurnFontFor(const ParsedCommand& parsed, const SegmentFont& font, TSegModel kind,
                        std::u32string_view characters, std::ostream& err) {
  const Turn turn = ChooseTurn(parsed);
  if (!turn.Any()) return font;
  const std::u32string left_out = PointsLeftOut(font, turn, kind, characters);
  if (!left_out.empty())
    ReportPointsLeftOut(turn, kind, "the points of " + ListOfCharacters(left_out), err);
  return TurnedFont(font, turn);
}
