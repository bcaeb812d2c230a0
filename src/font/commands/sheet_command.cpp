// Draws every character of a set as the window would show it, into a PNG or SVG file.
#include "font/commands/sheet_command.h"

#include "font/font_failure.h"
#include "font/options/character_choice.h"
#include "font/options/font_choice.h"
#include "font/options/output_options.h"
#include "font/options/turn_choice.h"
#include "font/options/wiring_choice.h"
#include "font/output/output_files.h"
#include "font/output/sheet_picture.h"
#include "font/output/table_formats.h"

// Every chosen character becomes one cell holding its name, its code word and the segments it
// lights, and the cells are drawn into a single picture. The format comes from the output file's
// name, so a wrong ending is refused before any wiring or font is read. The font is turned after
// the characters are chosen and counted, and the shapes and the display both use that turned font.
int Sheet(const ParsedCommand& parsed, FontIo& io) {
  const std::optional<std::string> output = OutputOption(parsed);
  if (!output) throw FontFailure("sheet needs --output FILE.png or FILE.svg");
  const std::optional<SheetFormat> format = SheetFormatOfFile(*output);
  if (!format) {
    std::string message = "cannot write ";
    message += Quoted(*output);
    message += ": a sheet is a PNG or SVG file; name one ending in .png or .svg";
    throw FontFailure(message);
  }
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, true);
  const SegmentFont given = ChooseFont(parsed, io.folders);
  const CharacterChoice choice = ChooseCharacters(parsed, wiring.kind, given);
  if (choice.characters.size() > kMaxSheetCharacters)
    throw FontFailure("--chars gives " + std::to_string(choice.characters.size()) +
                      " characters; a sheet holds at most " + std::to_string(kMaxSheetCharacters));
  const SegmentFont font = TurnFontFor(parsed, given, wiring.kind, choice.characters, io.err);
  // Checked before the drawing, which is the slow part.
  const OutputTarget target = CheckedOutput(*output);

  const WiredDisplay display(wiring, font);
  std::vector<SheetCell> cells;
  std::u32string shapeless;
  for (char32_t character : choice.characters) {
    // A character may be shown in its other case; without a substitute its own shape is looked up.
    const std::optional<char32_t> shown = font.ShownAs(character, wiring.kind);
    const std::optional<PlaceSet> shape = font.ShapeOf(shown.value_or(character), wiring.kind);
    // Listed once however often it is chosen, though each occurrence still gets a cell.
    if (!shape && shapeless.find(character) == std::u32string::npos) shapeless += character;
    // No shape means no places lit, so the cell stays in its position, blank.
    const PlaceSet places = shape.value_or(0);
    cells.push_back({CharacterName(character), display.WordText(display.Encode(places)),
                     display.LitSegments(places)});
  }
  NoteOtherCase(ShownInOtherCase(font, choice.characters, wiring.kind), font, wiring.kind, io.err);
  // A false result ends the command here, before the output is written.
  if (!ReportShapeless(parsed, shapeless, wiring.kind, "drawn blank", io.err)) return kExitReported;
  std::string title = DisplayName(wiring.kind);
  title += ", ";
  title += PolarityName(wiring.polarity);
  WriteOutputFile(target, *output, DrawSheet(title, cells, *format));
  return kExitDone;
}
