// The companion's commands: export, decode, encode, remap, presets; the walk has its own module.
#include "font/font_program.h"

#include <glib.h>

#include <algorithm>
#include <istream>
#include <ostream>

#include "core/base/file_bytes.h"
#include "font/character_choice.h"
#include "font/command_line.h"
#include "font/display_drawing.h"
#include "font/font_choice.h"
#include "font/font_commands.h"
#include "font/font_failure.h"
#include "font/help_texts.h"
#include "font/output_options.h"
#include "font/sheet_command.h"
#include "font/table_formats.h"
#include "font/text_command.h"
#include "font/walk_command.h"
#include "font/wiring_choice.h"
#include "font/word_text.h"

namespace {

std::vector<uint32_t> ParseWords(const ParsedCommand& parsed, std::string_view command) {
  if (parsed.operands.empty())
    throw FontFailure(std::string(command) + " needs at least one WORD (see tavik-font " +
                      std::string(command) + " --help)");
  std::vector<uint32_t> words;
  for (const std::string& operand : parsed.operands) words.push_back(ParseWord(operand));
  return words;
}

// ---- export --------------------------------------------------------------------------------

int Export(const ParsedCommand& parsed, FontIo& io) {
  const Wiring wiring = ChooseWiring(parsed, io.folders, io.err, true);
  const SegmentFont font = ChooseFont(parsed, io.folders);
  const CharacterChoice choice = ChooseCharacters(parsed, wiring.kind, font);
  const TableFormat format = ChosenFormat(parsed);
  const std::string name = ChosenName(parsed, format, "seg_" + choice.set_name);

  const WiredDisplay display(wiring, font);
  std::vector<TableRow> rows;
  std::u32string shapeless;
  for (char32_t character : choice.characters) {
    const std::optional<uint32_t> word = display.EncodeCharacter(character);
    if (!word && shapeless.find(character) == std::u32string::npos) shapeless += character;
    rows.push_back({character, word.value_or(display.Encode(0))});
  }
  if (!ReportShapeless(parsed, shapeless, wiring.kind, "exported as the blank word", io.err))
    return kExitReported;
  WriteOutput(parsed, io, FormatTable(format, {name, wiring.kind, wiring.polarity}, rows));
  return kExitDone;
}

// ---- decode --------------------------------------------------------------------------------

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
    const std::u32string characters = display.CharactersFor(word);
    text += "characters: " + (characters.empty() ? "(none)" : ListOfCharacters(characters)) + "\n";
  }
  io.out << text;
  return kExitDone;
}

// ---- encode --------------------------------------------------------------------------------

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
    io.err << "tavik-font: \"" << name << "\" names no segment of " << DisplayName(wiring.kind)
           << " (" << known << ")\n";
    refused = true;
  }
  if (refused) throw FontFailure("", kExitRefused);
  io.out << display.WordText(display.Encode(places)) << "\n";
  return kExitDone;
}

// ---- remap ---------------------------------------------------------------------------------

int Remap(const ParsedCommand& parsed, FontIo& io) {
  const std::optional<std::string> from =
      SettingsFileOrPreset(parsed, "from", "from-preset", io.folders);
  const std::optional<std::string> to = SettingsFileOrPreset(parsed, "to", "to-preset", io.folders);
  if (!from || !to)
    throw FontFailure(
        "remap needs --from FILE or --from-preset NAME, and --to FILE or --to-preset NAME "
        "(see tavik-font remap --help)");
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
    PlaceSet missing = 0;
    const uint32_t remapped = target.Encode(decoded.places, 0, &missing);
    if (missing != 0) {
      std::string names;
      for (int place = 0; place < kPlaceCount; ++place) {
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

// ---- presets -------------------------------------------------------------------------------

// The first comment line of a preset says what it wires.
std::string PresetDescription(const std::string& path) {
  const std::optional<std::string> text = ReadFileBytes(path, 64 * 1024);
  if (!text) return {};
  std::string_view rest(*text);
  while (!rest.empty()) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.starts_with(";")) {
      line.remove_prefix(1);
      while (line.starts_with(" ")) line.remove_prefix(1);
      return std::string(line);
    }
  }
  return {};
}

int ListPresets(const ParsedCommand&, FontIo& io) {
  const auto presets = Presets(io.folders);
  if (presets.empty()) throw FontFailure("no presets were found");
  for (const auto& [name, path] : presets)
    io.out << name << "\t" << path << "\t" << PresetDescription(path) << "\n";
  return kExitDone;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"export",
       {WithWiringOptions({"set", "chars", "format", "name", "output", "font"}), {"strict"}, false},
       Export},
      {"decode", {WithWiringOptions({"font"}), {}, true}, Decode},
      {"encode", {WithWiringOptions({}), {}, true}, Encode},
      {"remap", {{"from", "from-preset", "to", "to-preset"}, {"strict"}, true}, Remap},
      {"text",
       {WithWiringOptions({"digits", "align", "colon", "colon-bit", "order", "frames", "layout",
                           "format", "name", "output", "font"}),
        {"scroll", "strict"},
        true},
       Text},
      {"sheet", {WithWiringOptions({"set", "chars", "output", "font"}), {"strict"}, false}, Sheet},
      {"walk", {WithWiringOptions({"output"}), {"sketch"}, false}, Walk},
      {"presets", {{}, {}, false}, ListPresets},
  };
  return commands;
}

std::vector<Command> AllCommands() {
  std::vector<Command> commands = Commands();
  commands.insert(commands.end(), FontCommands().begin(), FontCommands().end());
  return commands;
}

int RunCommandLine(std::span<const std::string> arguments, FontIo& io) {
  if (arguments.empty()) {
    io.err << ProgramHelp();
    return kExitRefused;
  }
  const std::string& name = arguments.front();
  if (name == "--help" || name == "-h") {
    io.out << ProgramHelp();
    return kExitDone;
  }
  std::string name_and_verb = name;
  std::span<const std::string> options = arguments.subspan(1);
  // "font" is followed by its verb, which names the command proper.
  if (name == "font" && !options.empty() && !options.front().starts_with("-")) {
    name_and_verb += " " + options.front();
    options = options.subspan(1);
  } else if (name == "font") {
    const bool help = !options.empty() && (options.front() == "--help" || options.front() == "-h");
    (help ? io.out : io.err) << *CommandHelp("font");
    return help ? kExitDone : kExitRefused;
  }
  for (const Command& command : AllCommands()) {
    if (command.name != name_and_verb) continue;
    const ParsedCommand parsed = ParseCommand(command.name, options, command.options);
    if (parsed.help) {
      io.out << *CommandHelp(command.name);
      return kExitDone;
    }
    return command.run(parsed, io);
  }
  throw FontFailure("no command \"" + name_and_verb + "\" (see tavik-font --help)");
}

}  // namespace

int RunFontProgram(std::span<const std::string> arguments, FontIo& io) {
  try {
    const int status = RunCommandLine(arguments, io);
    // A command that ended otherwise has said why; one that is done must have been heard.
    if (status == kExitDone && !io.out.flush())
      throw FontFailure("cannot write to standard output");
    return status;
  } catch (const FontFailure& failure) {
    if (*failure.what() != '\0') io.err << "tavik-font: " << failure.what() << "\n";
    return failure.Status();
  }
}
