// The export command: a whole character table under the wiring and the font, in a format
// firmware and scripts take.
#include "font/commands/export_command.h"

#include <ostream>

#include "font/board/board_session.h"
#include "font/font_failure.h"
#include "font/options/character_choice.h"
#include "font/options/font_choice.h"
#include "font/options/output_options.h"
#include "font/options/turn_choice.h"
#include "font/options/wiring_choice.h"
#include "font/output/table_formats.h"

// Encodes the chosen characters under the wiring and font, then either plays the words on a board
// or writes them as a table. Rows match the chosen characters one for one and in order, so a
// character without a shape still takes a row, as the blank word. Whether such characters stop the
// command is settled before the board or the output is touched.
int Export(const ParsedCommand& parsed, FontIo& io) {
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, true);
  const SegmentFont given = ChooseFont(parsed, io.folders);
  const CharacterChoice choice = ChooseCharacters(parsed, wiring.kind, given);
  const SegmentFont font = TurnFontFor(parsed, given, wiring.kind, choice.characters, io.err);
  const Playback playback = ChoosePlayback(parsed);
  const TableFormat format = ChosenFormat(parsed);
  const std::string name = ChosenName(parsed, format, "seg_" + choice.set_name);

  const WiredDisplay display(wiring, font);
  std::vector<TableRow> rows;
  std::u32string shapeless;
  for (char32_t character : choice.characters) {
    const std::optional<char32_t> shown = font.ShownAs(character, wiring.kind);
    // The row keeps the character asked for even when another one's shape stands in for it.
    const std::optional<uint32_t> word = display.EncodeCharacter(shown.value_or(character));
    if (!word && shapeless.find(character) == std::u32string::npos) shapeless += character;
    // The blank is asked of the display, so it follows the wiring instead of being taken as 0.
    rows.push_back({character, word.value_or(display.Encode(0))});
  }
  NoteOtherCase(ShownInOtherCase(font, choice.characters, wiring.kind), font, wiring.kind, io.err);
  if (!ReportShapeless(parsed, shapeless, wiring.kind, "exported as the blank word", io.err))
    return kExitReported;
  // On a board: each character's word in turn, the table's rows as they show.
  if (const std::unique_ptr<BoardSession> board = BoardSession::Open(parsed, wiring)) {
    std::vector<PlayedWord> words;
    for (const TableRow& row : rows) words.push_back({row.word, CharacterName(row.character)});
    board->Play(words, playback, io.out);
    return kExitDone;
  }
  WriteOutput(parsed, io, FormatTable(format, {name, wiring.kind, wiring.polarity}, rows));
  return kExitDone;
}
