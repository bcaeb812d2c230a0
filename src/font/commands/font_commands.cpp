// The font command: show a font as a file to start from, check a file, add a character to one.
#include "font/commands/font_commands.h"

#include <glib.h>

#include <algorithm>
#include <ostream>

#include "core/segments/display_kinds.h"
#include "core/settings/file_edit.h"
#include "core/settings/settings_file.h"
#include "font/font_failure.h"
#include "font/font_io.h"
#include "font/options/font_choice.h"
#include "font/options/turn_choice.h"
#include "font/options/wiring_choice.h"
#include "font/options/word_text.h"
#include "font/output/display_drawing.h"
#include "font/output/output_files.h"
#include "font/output/table_formats.h"

namespace {

constexpr std::string_view kFontFileHeading =
    "# A Tavik font: one character a line, CHARACTER = PLACES, under a kinds line that says\n"
    "# which displays the lines are for. The places are named as the pin edits name them\n"
    "# (A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP1 DP2); a whole bar by its left half's name.\n"
    "# Write a space, \"#\", \"=\" or any character as U+ and its code; a line with no places\n"
    "# takes the character out. Each shape's drawing stands above it.\n";

// The kinds of one section: those the command covers whose shapes are all the same.
std::vector<std::vector<TSegModel>> KindGroups(const SegmentFont& font,
                                               const std::vector<TSegModel>& kinds) {
  std::vector<std::vector<TSegModel>> groups;
  for (TSegModel kind : kinds) {
    const auto same = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
      return font.ShapesFor(group.front()) == font.ShapesFor(kind);
    });
    if (same == groups.end()) {
      groups.push_back({kind});
    } else {
      same->push_back(kind);
    }
  }
  return groups;
}

// The group a new line for `kind` goes to: the kinds whose segments are the same but for the
// points.
std::vector<TSegModel> KindGroupOf(TSegModel kind) {
  std::vector<TSegModel> group;
  for (const DisplayKind& other : kDisplayKinds) {
    if (StrokesOf(other.model) == StrokesOf(kind)) group.push_back(other.model);
  }
  return group;
}

std::string FontLine(char32_t character, PlaceSet places, const std::vector<TSegModel>& kinds) {
  const std::string names = FontPlacesText(places, kinds);
  return FontCharacterText(character) + " =" + (names.empty() ? "" : " " + names);
}

std::string CommentedDrawing(TSegModel kind, PlaceSet places) {
  std::string text;
  const std::string drawing = DrawDisplay(kind, places);
  std::size_t start = 0;
  while (start < drawing.size()) {
    const std::size_t end = drawing.find('\n', start);
    const std::string row = drawing.substr(start, end - start);
    text += row.empty() ? "#\n" : "# " + row + "\n";
    start = end + 1;
  }
  return text;
}

int ShowFont(const ParsedCommand& parsed, FontIo& io) {
  const SegmentFont given = ChooseFont(parsed, io.folders);
  std::vector<TSegModel> kinds(kAllSegModels.begin(), kAllSegModels.end());
  if (const std::string* kind = parsed.Value("kind")) {
    const std::optional<TSegModel> model = SegModelNamed(*kind);
    if (!model) throw FontFailure(KindChoiceProblem(*kind));
    // Not `kinds = {*model}`: GCC 14 at -O3 misreads copying a one-element list as reading
    // past its end (-Warray-bounds).
    kinds.assign(1, *model);
  }
  // Shown as a turned display shows it; the points left out are named kind by kind.
  const Turn turn = ChooseTurn(parsed);
  for (TSegModel kind : kinds) {
    const std::u32string left_out = PointsLeftOut(given, turn, kind, given.CharactersOf(kind));
    if (!left_out.empty())
      ReportPointsLeftOut(turn, kind, "the points of " + ListOfCharacters(left_out), io.err);
  }
  const SegmentFont font = turn.Any() ? TurnedFont(given, turn) : given;
  std::string text(kFontFileHeading);
  for (const std::vector<TSegModel>& group : KindGroups(font, kinds)) {
    // Appended piece by piece: a literal joined in front of a temporary string is misread by
    // GCC 12 at -O3 as an overlapping copy (-Wrestrict).
    text += '\n';
    text += FontKindsLine(group);
    text += '\n';
    // Drawn on the group's largest display, which has every point the group has.
    const TSegModel drawn_on = group.back();
    for (const auto& [character, places] : font.ShapesFor(group.front())) {
      const bool shown = std::any_of(group.begin(), group.end(), [&, c = character](TSegModel k) {
        return font.ShapeOf(c, k).has_value();
      });
      if (!shown) continue;
      text += '\n';
      text += CommentedDrawing(drawn_on, places);
      text += FontLine(character, places, group);
      text += '\n';
    }
  }
  io.out << text;
  return kExitDone;
}

int CheckFont(const ParsedCommand& parsed, FontIo& io) {
  if (parsed.operands.size() != 1)
    throw FontFailure("font check takes one FILE (see tavik-font font check --help)");
  const std::string& path = parsed.operands.front();
  std::string problem;
  const std::optional<std::string> text = ReadFontText(path, problem);
  if (!text) throw FontFailure(FontProblemLine(path, {0, problem}));
  const FontFile file = ParseFontText(*text);
  for (const FontFileProblem& found : file.problems) io.out << FontProblemLine(path, found) << "\n";
  const std::string shown_path = Escaped(path);
  if (!file.problems.empty()) {
    io.out << shown_path << ": " << file.problems.size()
           << (file.problems.size() == 1 ? " problem" : " problems") << "\n";
    return kExitRefused;
  }

  SegmentFont font = SegmentFont::BuiltIn();
  ApplyFontFile(file, font);
  const std::u32string own = CharactersOfFile(file);
  int look_alikes = 0;
  for (TSegModel kind : kAllSegModels) {
    for (const std::u32string& group : LookAlikes(font, kind)) {
      const bool created = std::any_of(group.begin(), group.end(), [&](char32_t c) {
        return own.find(c) != std::u32string::npos;
      });
      if (!created || IsUnavoidableLookAlike(group, kind)) continue;
      io.out << shown_path << ": on " << DisplayName(kind)
             << " these look the same: " << ListOfCharacters(group) << "\n";
      ++look_alikes;
    }
  }
  io.out << shown_path << ": " << own.size() << (own.size() == 1 ? " character" : " characters");
  if (look_alikes > 0) {
    io.out << ", " << look_alikes << (look_alikes == 1 ? " look-alike\n" : " look-alikes\n");
    return kExitReported;
  }
  io.out << ", no problem\n";
  return kExitDone;
}

// ---- add -----------------------------------------------------------------------------------

// A font file's lines, each with its own line end ("\n", "\r\n" or none for a last line
// without one), so that an edit gives back every line it does not change byte for byte.
std::vector<std::string> LinesWithEnds(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size() - 1);
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

bool Covers(const FontFileSection& section, TSegModel kind) {
  return std::find(section.kinds.begin(), section.kinds.end(), kind) != section.kinds.end();
}

// "8 segments", "7 and 8 segments".
std::string KindsNamed(const std::vector<TSegModel>& kinds) {
  std::vector<std::string_view> names;
  for (TSegModel kind : kinds) names.push_back(DisplayKindOf(kind)->name);
  return ChoiceSentence(names, "and") + " segments";
}

// A font file with a character added and the line that gives it, with the kinds it is for.
struct AddedCharacter {
  std::string text;
  std::string line;
  std::vector<TSegModel> kinds;
};

// The file's text with `character` given `places` on `kind`: the line that gives it a shape
// there now is replaced; else the line goes at the end of the last section for the kind, or
// into a new section at the end. Every other line stays as it was, and new lines end as the
// file's lines do (CR LF in a file whose first line ends so).
AddedCharacter WithCharacter(const std::string& text, const FontFile& file, char32_t character,
                             PlaceSet places, TSegModel kind) {
  std::vector<std::string> lines = LinesWithEnds(text);
  const std::string line_end = !lines.empty() && lines.front().ends_with("\r\n") ? "\r\n" : "\n";
  const auto join = [&lines](const AddedCharacter& added) {
    AddedCharacter joined = added;
    for (const std::string& line : lines) joined.text += line;
    return joined;
  };
  // A last line without its end gets one before anything follows it.
  if (!lines.empty() && !lines.back().ends_with('\n')) lines.back() += line_end;
  const FontFileSection* target = nullptr;
  for (const FontFileSection& section : file.sections) {
    if (!Covers(section, kind)) continue;
    target = &section;
    for (const FontFileEntry& entry : section.entries) {
      if (entry.character != character) continue;
      std::string& line = lines[static_cast<std::size_t>(entry.line - 1)];
      const std::string own_end = line.ends_with("\r\n") ? "\r\n" : "\n";
      const std::string added = FontLine(character, places, section.kinds);
      line = added + own_end;
      return join({"", added, section.kinds});
    }
  }
  if (target != nullptr) {
    const int after = target->entries.empty() ? target->line : target->entries.back().line;
    const std::string added = FontLine(character, places, target->kinds);
    lines.insert(lines.begin() + after, added + line_end);
    return join({"", added, target->kinds});
  }
  const std::vector<TSegModel> group = KindGroupOf(kind);
  if (!lines.empty() && lines.back() != line_end) lines.push_back(line_end);
  const std::string added = FontLine(character, places, group);
  lines.push_back(FontKindsLine(group) + line_end);
  lines.push_back(added + line_end);
  return join({"", added, group});
}

int AddToFont(const ParsedCommand& parsed, FontIo& io) {
  const std::string* given = parsed.Value("font");
  if (given == nullptr || parsed.operands.size() != 1)
    throw FontFailure("font add needs --font FILE and one CHAR (see tavik-font font add --help)");
  const std::string* segments = parsed.Value("segments");
  const std::string* word = parsed.Value("word");
  if ((segments == nullptr) == (word == nullptr))
    throw FontFailure("font add takes --segments NAMES or --word WORD, one of them");
  DecodeUtf8(parsed.operands.front(), "CHAR");
  std::string not_a_character;
  const std::optional<char32_t> character =
      ParseFontCharacter(parsed.operands.front(), not_a_character);
  if (!character) throw FontFailure("font add: " + not_a_character);

  // Only a word needs the pins; segment names are places whatever the wiring.
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, word != nullptr);
  PlaceSet places = 0;
  if (segments != nullptr) {
    std::string problem;
    const std::optional<PlaceSet> named = ParsePlaceNames(*segments, {wiring.kind}, problem);
    if (!named) throw FontFailure("--segments: " + problem);
    places = *named;
  } else {
    const WiredDisplay display(wiring);
    const DecodedWord decoded = display.Decode(ParseWord(*word));
    if (decoded.stray_bits != 0)
      throw FontFailure("--word: " + StrayBitsReport(display.WordText(ParseWord(*word)),
                                                     decoded.stray_bits, wiring.kind));
    places = decoded.places;
  }

  // The font the other commands would read for the same --font, edited under a lock, so that
  // two adds at once each keep the other's line. A missing file is made; anything else must
  // be a font that reads without a problem.
  const std::string path = FontFileToEdit(*given, io.folders);
  AddedCharacter added;
  const FileEditRules rules{kMaxFontFileBytes, std::string(kFontFileTooLarge)};
  std::string reason;
  const bool done = EditFileInPlace(
      path, rules,
      [&](const std::string* text, std::string&) -> std::optional<std::string> {
        FontFile file;
        if (text != nullptr) {
          file = ParseFontText(*text);
          if (!file.problems.empty())
            throw FontFailure(FontProblemLine(path, file.problems.front()));
        }
        added = WithCharacter(text != nullptr ? *text : std::string(), file, *character, places,
                              wiring.kind);
        return added.text;
      },
      reason);
  if (!done) throw FontFailure(SettingsFileProblem("cannot change the font", path, reason));
  io.out << Escaped(path) << ": " << added.line << " on " << KindsNamed(added.kinds) << "\n";
  return kExitDone;
}

}  // namespace

const std::vector<Command>& FontCommands() {
  static const std::vector<Command> commands = {
      {"font show", {{"font", "kind", kRotateOption}, {kMirrorFlag}, false}, ShowFont},
      {"font check", {{}, {}, true}, CheckFont},
      {"font add", {WithWiringOptions({"font", "segments", "word"}), {}, true}, AddToFont},
  };
  return commands;
}
