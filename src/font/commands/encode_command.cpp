// The encode command: the code word that lights the segments named on the command line.
#include "font/commands/encode_command.h"

#include <optional>
#include <ostream>

#include "font/board/board_session.h"
#include "font/font_failure.h"
#include "font/options/wiring_choice.h"

int Encode(const ParsedCommand& parsed, FontIo& io) {
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, true);
  if (parsed.operands.empty())
    throw FontFailure("encode needs at least one SEGMENT (see tavik-font encode --help)");
  const WiredDisplay display(wiring);
  PlaceSet places = 0;
  bool refused = false;
  for (const std::string& name : parsed.operands) {
    if (const std::optional<PlaceSet> segment = PlacesOfSegment(name, wiring.kind)) {
      places |= *segment;
      continue;
    }
    std::string known;
    for (const std::string& segment : SegmentNamesOf(wiring.kind))
      known.append(known.empty() ? "" : " ").append(segment);
    io.err << "tavik-font: " << Quoted(name) << " names no segment of " << DisplayName(wiring.kind)
           << " (" << known << ")\n";
    refused = true;
  }
  if (refused) throw FontFailure("", kExitRefused);
  const uint32_t word = display.Encode(places);
  // The word stays on the board after the command ends: that is what it was asked for.
  if (const std::unique_ptr<BoardSession> board = BoardSession::Open(parsed, wiring))
    board->Show(word);
  io.out << display.WordText(word) << "\n";
  return kExitDone;
}
