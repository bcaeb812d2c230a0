// The remap command: code words of one wiring re-encoded for another.
#include "font/commands/remap_command.h"

#include <ostream>

#include "font/font_failure.h"
#include "font/options/wiring_choice.h"
#include "font/options/word_text.h"

// Each word is decoded under the source wiring into a set of segment places, and that set is
// encoded under the target wiring, so pins, polarity and kind may all differ. Bits or places that
// cannot be carried over are reported on io.err and dropped, while the result lines gather in a
// string until the loop ends. With the strict flag, a single drop therefore leaves io.out empty.
int Remap(const ParsedCommand& parsed, FontIo& io) {
  const std::optional<std::string> from =
      SettingsFileOrPreset(parsed, "from", "from-preset", io.folders, "from-module");
  const std::optional<std::string> to =
      SettingsFileOrPreset(parsed, "to", "to-preset", io.folders, "to-module");
  if (!from || !to)
    throw FontFailure(
        "remap needs --from FILE, --from-preset NAME or --from-module NAME, and --to FILE, "
        "--to-preset NAME or --to-module NAME (see tavik-font remap --help)");
  const std::vector<uint32_t> words = ParseWords(parsed, "remap");
  const Wiring from_wiring = ReadCheckedWiring(*from, io.err);
  const Wiring to_wiring = ReadCheckedWiring(*to, io.err);
  const WiredDisplay source(from_wiring);
  const WiredDisplay target(to_wiring);

  std::string text;
  bool dropped = false;
  for (uint32_t word : words) {
    const DecodedWord decoded = source.Decode(word);
    const std::string word_text = source.WordText(word);
    if (decoded.stray_bits != 0) {
      io.err << "tavik-font: " << StrayBitsReport(word_text, decoded.stray_bits, from_wiring.kind)
             << "; dropped\n";
      dropped = true;
    }
    // Encode fills this with the places the target lacks.
    PlaceSet missing = 0;
    const uint32_t remapped = target.Encode(decoded.places, 0, &missing);
    if (missing != 0) {
      std::string names;
      for (int place = 0; place < kPlaceCount; ++place) {
        // Bit n stands for place n: a missing value of 5 (binary 101) names places 0 and 2.
        if ((missing >> place) & 1u) {
          if (!names.empty()) names += ' ';
          names += PlaceName(static_cast<SegmentPlace>(place));
        }
      }
      io.err << "tavik-font: " << word_text << ": " << names << " has no place on "
             << DisplayName(to_wiring.kind) << "; dropped\n";
      dropped = true;
    }
    text += target.WordText(remapped) + "\n";
  }
  if (dropped && parsed.Flag("strict")) return kExitReported;
  io.out << text;
  return kExitDone;
}
