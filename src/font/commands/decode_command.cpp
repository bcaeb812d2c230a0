// The decode command: what code words show under the wiring, drawn and named.
#include "font/commands/decode_command.h"

#include <ostream>

#include "font/font_failure.h"
#include "font/options/font_choice.h"
#include "font/options/wiring_choice.h"
#include "font/options/word_text.h"
#include "font/output/display_drawing.h"
#include "font/output/table_formats.h"

// Each word becomes one block of text: the word with its lit segments, a drawing of the display,
// and the characters it stands for. Bits that light no segment are reported on the error stream as
// they are found and leave the exit code alone, while the blocks gather in one string that is
// printed after the last word.
int Decode(const ParsedCommand& parsed, FontIo& io) {
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, true);
  const std::vector<uint32_t> words = ParseWords(parsed, "decode");
  const SegmentFont font = ChooseFont(parsed, io.folders);
  const WiredDisplay display(wiring, font);
  std::string text;
  for (uint32_t word : words) {
    const DecodedWord decoded = display.Decode(word);
    const std::string word_text = display.WordText(word);
    if (decoded.stray_bits != 0)
      io.err << "tavik-font: " << StrayBitsReport(word_text, decoded.stray_bits, wiring.kind)
             << "\n";
    if (!text.empty()) text += '\n';
    text += word_text + ":";
    const std::vector<std::string> names = display.LitSegmentNames(decoded.places);
    for (const std::string& segment : names) text += " " + segment;
    if (names.empty()) text += " (no segment lit)";
    text += '\n';
    text += DrawDisplay(wiring.kind, decoded.places);
    // Looked up by the whole word, stray bits included, where the drawing takes only the decoded
    // places.
    const std::u32string characters = display.CharactersFor(word);
    text += "characters: " + (characters.empty() ? "(none)" : ListOfCharacters(characters)) + "\n";
  }
  io.out << text;
  return kExitDone;
}
