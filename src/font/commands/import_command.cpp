// Re-encodes a whole pasted array, same length and order, for the target wiring, each entry's
// label kept as its comment; or writes the shapes its entries light as a font file of the
// user's own.
#include "font/commands/import_command.h"

#include <ostream>

#include "core/characters/font_file.h"
#include "core/segments/display_kinds.h"
#include "font/font_failure.h"
#include "font/options/array_input.h"
#include "font/options/inferred_wiring.h"
#include "font/options/output_options.h"
#include "font/options/turn_choice.h"
#include "font/options/wiring_choice.h"
#include "font/options/word_text.h"
#include "font/output/output_files.h"
#include "font/output/source_names.h"
#include "font/output/table_formats.h"

namespace {

// Settles which wiring a pasted array was made for and decodes its words into places, which are
// then either encoded again for a target wiring or written as lines of a font file. Import checks
// the options and picks the path, ChooseSource fills the Source that both paths read, and
// ShownPlaces applies the turn for both. Words, array entries and layout characters are matched by
// index alone, so none of the three may be filtered or reordered on the way.
struct Source {
  Wiring wiring;
  std::optional<CharacterLayout> layout;  // the characters, when known
  std::vector<uint32_t> words;
};

// With a settings file or preset, the wiring is read first and the words are then held to its
// width. With --infer, the wiring, the characters and the words all come out of one run over the
// array, and a tie between two wirings ends the command.
Source ChooseSource(const ParsedCommand& parsed, FontIo& io, const ArrayInput& input) {
  const std::optional<std::string> from =
      SettingsFileOrPreset(parsed, "from", "from-preset", io.folders);
  // Equal means both or neither: a settings source and --infer exclude each other, and one is
  // needed.
  if (from.has_value() == parsed.Flag("infer"))
    throw FontFailure(
        "import needs one of --from FILE, --from-preset NAME and --infer (see tavik-font import "
        "--help)");
  Source source;
  if (from && parsed.Value("kind") != nullptr)
    throw FontFailure("--kind is for --infer; the settings file says the kind");
  if (from) {
    source.wiring = ReadCheckedWiring(*from, io.err);
    const int bits = CodeWordBits(source.wiring.kind);
    source.words = WordsWithin(input, bits, DisplayName(source.wiring.kind));
    source.layout = GivenLayout(parsed, input, bits);
    return source;
  }
  InferenceRun run = InferFromArray(parsed, input);
  if (run.inference.rival)
    throw FontFailure(
        "two wirings explain the entries equally well (tavik-font infer shows both); give "
        "--from or --from-preset; nothing was written",
        kExitReported);
  source.wiring = run.inference.found->wiring;
  // found->layout is an index into run.layouts, so the characters are those that go with the
  // wiring found.
  source.layout = run.layouts[run.inference.found->layout];
  source.words = std::move(run.words);
  return source;
}

// Reports set bits no segment of the source occupies; they are dropped.
void ReportStrayBits(const ArrayInput& input, const Source& source, const WiredDisplay& display,
                     FontIo& io) {
  // This only tells the user. The dropping itself comes from the callers going on with
  // decoded.places, which leaves the stray bits behind.
  for (std::size_t i = 0; i < source.words.size(); ++i) {
    const DecodedWord decoded = display.Decode(source.words[i]);
    if (decoded.stray_bits != 0)
      io.err << "tavik-font: " << EntryPosition(input.array, i) << ", "
             << StrayBitsReport(input.array.entries[i].text, decoded.stray_bits, source.wiring.kind)
             << "; dropped\n";
  }
}

// The places an entry lights on the source's display, as that display shows them turned by
// --rotate and --mirror; `point_left_out` is set when a point lands where it has none.
PlaceSet ShownPlaces(const WiredDisplay& display, uint32_t word, Turn turn, bool& point_left_out) {
  const TurnedShape shown = TurnShape(display.Decode(word).places, turn, display.Kind());
  // Only ever raised, so one flag carried through a caller's loop covers all its entries.
  point_left_out = point_left_out || shown.point_left_out;
  return shown.places;
}

// Writes one section, for the source's kind. A font line needs a character, so the layout comes
// from the source or, failing that, from the usual layouts for an array of this length, and the
// command fails if none fits.
int WriteFont(const ParsedCommand& parsed, FontIo& io, const ArrayInput& input,
              const Source& source, const std::string& path) {
  std::optional<CharacterLayout> layout = source.layout;
  if (!layout) {
    const std::vector<CharacterLayout> usual = UsualLayouts(source.words.size());
    if (const std::optional<std::size_t> found = LayoutUnder(source.wiring, source.words, usual))
      layout = usual[*found];
  }
  if (!layout)
    throw FontFailure("which character is each entry of " + ArrayTitle(input.array) +
                      "? Say it with --chars or --start");
  // Checked ahead of the work, so a path that is refused fails before any stray bits are reported.
  const OutputTarget target = CheckedOutput(path);
  const WiredDisplay display(source.wiring);
  ReportStrayBits(input, source, display, io);
  const TSegModel kind = source.wiring.kind;
  std::string lines;
  std::u32string written;
  int same = 0;
  const Turn turn = ChooseTurn(parsed);
  bool point_left_out = false;
  // The layout may be shorter than the array: with 16 words and 10 characters, entries 10 to 15
  // are passed over.
  for (std::size_t i = 0; i < source.words.size() && i < layout->characters.size(); ++i) {
    const PlaceSet places = ShownPlaces(display, source.words[i], turn, point_left_out);
    // A blank entry must not become a line, because a font line with no places takes the character
    // out.
    if (places == 0 || !layout->characters[i]) continue;
    const char32_t character = *layout->characters[i];
    // The first line written for a character stands; later entries for it are skipped.
    if (written.find(character) != std::u32string::npos) continue;
    const std::optional<PlaceSet> built_in = ShapeOf(character, kind);
    // Compared by the records lit on this kind, not by the raw places, so two place sets that
    // light the same records count as the same shape.
    const bool built_in_look = built_in && RecordsLit(*built_in, kind) == RecordsLit(places, kind);
    if (built_in_look) ++same;
    if (built_in_look && !parsed.Flag("all")) continue;
    written += character;
    lines += FontCharacterText(character) + " = " + FontPlacesText(places, {kind}) + "\n";
  }
  if (point_left_out) ReportPointsLeftOut(turn, kind, "turned, the points", io.err);
  const std::string text = "# The shapes of " + ArrayTitle(input.array) + " in " + input.source +
                           ", read as " + layout->description + ".\n" + FontKindsLine({kind}) +
                           "\n" + lines;
  // Written even when no line was kept; the message then says 0 characters.
  WriteOutputFile(target, path, text);
  io.out << "Wrote " << Quoted(path) << ": " << written.size()
         << (written.size() == 1 ? " character" : " characters")
         << (written.empty() ? "" : ", " + ListOfCharacters(written));
  if (!parsed.Flag("all") && same > 0)
    io.out << "; the " << same << " that are the built-in shapes are left out (--all keeps them)";
  io.out << "\n";
  return kExitDone;
}

}  // namespace

// Re-encoding takes each word to places under the source wiring, turns them, and encodes them
// under the target. Each entry yields one word, blank ones too, which keeps the array's length and
// order. The result is formatted as a whole before any of it is written.
int Import(const ParsedCommand& parsed, FontIo& io) {
  const ArrayInput input = ReadArrayInput(parsed, io, "import");
  const std::optional<std::string> to = SettingsFileOrPreset(parsed, "to", "to-preset", io.folders);
  const std::string* as_font = parsed.Value("as-font");
  // Equal means both or neither: a target wiring and --as-font exclude each other, and one is
  // needed.
  if (to.has_value() == (as_font != nullptr))
    throw FontFailure(
        "import needs --to FILE, --to-preset NAME or --as-font FILE (see tavik-font import "
        "--help)");
  if (as_font != nullptr && as_font->empty())
    throw FontFailure("--as-font needs a file name, not an empty text");
  if (as_font == nullptr && parsed.Flag("all"))
    throw FontFailure("--all is for --as-font: it keeps the shapes the built-in font has");
  if (as_font != nullptr) {
    // Options that mean nothing for a font file are refused, not silently ignored.
    for (std::string_view option : {"format", "name", "output"}) {
      if (parsed.Value(option) != nullptr)
        throw FontFailure("--" + std::string(option) +
                          " is for re-encoding; --as-font writes "
                          "a font file");
    }
  }
  const Source source = ChooseSource(parsed, io, input);
  if (as_font != nullptr) return WriteFont(parsed, io, input, source, *as_font);

  const TableFormat format = ChosenFormat(parsed);
  const std::optional<SourceLanguage> language = SourceLanguageOf(format);
  // The array's own name is offered only if it is not empty and the output language accepts it; a
  // format without a language has no such rule to meet. Otherwise seg_table is offered.
  const bool own_name_fits =
      !input.array.name.empty() &&
      (!language || !SourceNameProblem(input.array.name, *language).has_value());
  const std::string name =
      ChosenName(parsed, format, own_name_fits ? input.array.name : "seg_table");
  const std::optional<std::string> output = OutputOption(parsed);
  // Read before the output is checked, which then refuses the file read too.
  const Wiring to_wiring = ReadCheckedWiring(*to, io.err);
  std::optional<OutputTarget> target;
  if (output) target = CheckedOutput(*output);

  const WiredDisplay from_display(source.wiring);
  const WiredDisplay to_display(to_wiring);
  ReportStrayBits(input, source, from_display, io);
  std::vector<ArrayWord> words;
  PlaceSet dropped = 0;
  const Turn turn = ChooseTurn(parsed);
  bool point_left_out = false;
  for (std::size_t i = 0; i < source.words.size(); ++i) {
    PlaceSet missing = 0;
    // `missing` starts at 0 for each entry and receives the places the target lacks. They are
    // gathered in `dropped`, so the warning below names each place once, however many entries lose
    // it.
    const uint32_t word = to_display.Encode(
        ShownPlaces(from_display, source.words[i], turn, point_left_out), 0, &missing);
    dropped |= missing;
    // A label in the array itself goes before the layout's character, and the layout may end
    // before the entries do.
    std::optional<char32_t> label = input.array.entries[i].label;
    if (!label && source.layout && i < source.layout->characters.size())
      label = source.layout->characters[i];
    // An entry without a character is named by its index. Appended piece by piece: a literal
    // joined in front of a temporary string is misread by GCC 12 at -O3 as an overlapping copy
    // (-Wrestrict).
    std::string comment;
    if (label) {
      comment = CharacterName(*label);
    } else {
      comment = "[";
      comment += std::to_string(i);
      comment += ']';
    }
    words.push_back({word, comment});
  }
  if (point_left_out) ReportPointsLeftOut(turn, source.wiring.kind, "turned, the points", io.err);
  if (dropped != 0) {
    std::string names;
    // Bit n of `dropped` stands for place n, so a value of 5 (binary 101) names places 0 and 2.
    for (int place = 0; place < kPlaceCount; ++place) {
      if (((dropped >> place) & 1u) == 0) continue;
      if (!names.empty()) names += ' ';
      names += PlaceName(static_cast<SegmentPlace>(place));
    }
    io.err << "tavik-font: " << names << " has no place on " << DisplayName(to_wiring.kind)
           << "; dropped\n";
  }
  const std::string text =
      FormatWordList(format, {name, to_wiring.kind, to_wiring.polarity}, words);
  // `target` is set only when `output` is, so the other branch can read both.
  if (!target) {
    io.out << text;
  } else {
    WriteOutputFile(*target, *output, text);
  }
  return kExitDone;
}
