// Picks the wiring for a command and refuses one whose pins would not drive the display.
#include "font/options/wiring_choice.h"

#include "core/segments/display_kinds.h"
#include "core/segments/pin_mapping.h"
#include "font/font_failure.h"
#include "font/options/module_choice.h"

namespace {

// The companion holds a file to more than the window's red labels can show: firmware built
// from a table trusts every bit of it. So a pin the file leaves to the defaults and a negative
// pin (which the window's range check lets through and the code word drops or folds) stop
// the command too. `given` is nullptr when no file was read.
void RefuseBadPins(const Wiring& wiring, const std::array<bool, kPinSegmentCount>* given,
                   const std::string& where, std::ostream& err) {
  const std::string on = " on " + DisplayName(wiring.kind);
  std::vector<std::string> lines;
  const std::vector<PinEntry> entries = PinEntriesOf(wiring);
  // A missing pin would be filled from the defaults and then clash with the file's own, so
  // the missing keys are all that is said.
  for (std::size_t i = 0; given != nullptr && i < entries.size(); ++i) {
    // The flags are read by the same index as the entries, so both must list the segments in the
    // same order. Disabled segments may be missing from the file.
    if (entries[i].enabled && !(*given)[i])
      lines.push_back("segment " + entries[i].name + ": no " + PinSettingsKey(entries[i].name) +
                      " in the file" + on);
  }
  if (lines.empty()) {
    const std::vector<PinProblem> problems = PinProblems(wiring);
    for (const PinEntry& entry : entries) {
      // A disabled segment or a text that does not parse yields no number here and falls through
      // to the problems PinProblems found.
      const std::optional<int32_t> pin = entry.enabled ? ParsePinText(entry.text) : std::nullopt;
      if (pin && *pin < 0) {
        lines.push_back("segment " + entry.name + ": " + PinSettingsKey(entry.name) + "=" +
                        entry.text + " is a negative pin" + on);
        // Skips the general problems, so a negative pin gets one line and not a second one about
        // the same segment.
        continue;
      }
      for (const PinProblem& problem : problems) {
        if (problem.segment == entry.name)
          lines.push_back("segment " + entry.name + ": " + problem.reason + on);
      }
    }
  }
  if (lines.empty()) return;
  for (const std::string& line : lines) err << "tavik-font: " << where << line << "\n";
  // The message is empty because the lines above have already told every problem; the exception
  // only carries the exit status.
  throw FontFailure("", kExitRefused);
}

void WriteNotes(const std::vector<std::string>& notes, std::ostream& err) {
  for (const std::string& note : notes) err << "tavik-font: " << note << "\n";
}

std::string Where(const std::string& path) { return Quoted(path) + ": "; }

}  // namespace

std::vector<std::string_view> WithWiringOptions(std::vector<std::string_view> names) {
  names.insert(names.end(), std::begin(kWiringOptionNames), std::end(kWiringOptionNames));
  return names;
}

std::string KindChoiceProblem(std::string_view given) {
  std::string problem = "--kind takes ";
  problem += ChoiceSentence(DisplayKindNames(), "or");
  problem += ", not ";
  problem += Quoted(given);
  return problem;
}

std::string DisplayName(TSegModel kind) { return std::to_string(SegmentCount(kind)) + " segments"; }

std::string PolarityName(TSegConfig polarity) {
  return polarity == tcCC ? "common cathode" : "common anode";
}

std::optional<std::string> SettingsFileOrPreset(const ParsedCommand& parsed,
                                                std::string_view file_option,
                                                std::string_view preset_option,
                                                const SearchFolders& folders,
                                                std::string_view module_option) {
  const std::string* file = parsed.Value(file_option);
  const std::string* preset = parsed.Value(preset_option);
  // An empty option name is how a caller without a module option leaves modules out of the choice.
  const std::string* module = module_option.empty() ? nullptr : parsed.Value(module_option);
  if (file != nullptr && preset != nullptr)
    throw FontFailure("give --" + std::string(file_option) + " or --" + std::string(preset_option) +
                      ", not both");
  // At most one of file and preset is set by now, so the message can name the one that clashes:
  // --preset with --module gives "give --module or --preset, not both".
  if (module != nullptr && (file != nullptr || preset != nullptr))
    throw FontFailure("give --" + std::string(module_option) + " or --" +
                      std::string(file != nullptr ? file_option : preset_option) +
                      ", not both: the module wires its digits");
  if (file != nullptr) return *file;
  if (preset != nullptr) return PresetFile(folders, *preset);
  // The module is fully read and checked although only its path is kept, so a bad module file
  // fails here, before its wiring is read as settings.
  if (module != nullptr) return ReadModuleFile(ModuleFilePath(*module, folders)).path;
  return std::nullopt;
}

std::optional<std::string> ChosenSettingsFile(const ParsedCommand& parsed,
                                              const SearchFolders& folders) {
  // A file named on the command line comes first; Tavik's own config.ini is the fallback, and even
  // that may be absent, which leaves no path at all.
  if (std::optional<std::string> path =
          SettingsFileOrPreset(parsed, "settings", "preset", folders, "module"))
    return path;
  return TavikSettingsFile(folders);
}

Wiring ChooseWiring(const ParsedCommand& parsed, const SearchFolders& folders, std::ostream& err,
                    bool check_pins) {
  const std::optional<std::string> path = ChosenSettingsFile(parsed, folders);
  // Callers that pass check_pins as false may use a module with the Map layout; for the others its
  // wiring would not describe a word of pins. The path and the module agree, because --module
  // beside a settings file or preset was refused above.
  if (const std::optional<ChosenModule> module = ChooseModule(parsed, folders);
      module && check_pins && module->module.layout == ModuleLayout::Map)
    throw FontFailure("the module " + Quoted(*parsed.Value("module")) +
                      " gives each segment of a digit a bit of its own, not a word of pins; only "
                      "text takes it");
  // Without a path this stays as constructed, and the options below are laid over that.
  WiringRead read;
  if (path) {
    std::vector<std::string> notes;
    read = ReadWiringFile(*path, notes);
    WriteNotes(notes, err);
  }
  Wiring& wiring = read.wiring;
  // The options are applied after the file, so they win over it, and before the pin check, so the
  // pins are judged for the kind asked for and not the one in the file.
  if (const std::string* kind = parsed.Value("kind")) {
    const std::optional<TSegModel> model = SegModelNamed(*kind);
    if (!model) throw FontFailure(KindChoiceProblem(*kind));
    wiring.kind = *model;
  }
  if (const std::string* polarity = parsed.Value("polarity")) {
    if (*polarity != kPolarityNames[tcCC] && *polarity != kPolarityNames[tcCA])
      throw FontFailure("--polarity takes cc or ca, not " + Quoted(*polarity));
    wiring.polarity = *polarity == kPolarityNames[tcCC] ? tcCC : tcCA;
  }
  // With no file there are no flags to pass, and the null pointer skips the test for missing keys;
  // the pins are still checked for negative values and other problems.
  if (check_pins)
    RefuseBadPins(wiring, path ? &read.pin_given : nullptr, path ? Where(*path) : "", err);
  return wiring;
}

Wiring ReadCheckedWiring(const std::string& path, std::ostream& err) {
  std::vector<std::string> notes;
  const WiringRead read = ReadWiringFile(path, notes);
  WriteNotes(notes, err);
  // No command-line option is applied here: the file's own kind decides which pins are checked.
  // The notes are written first, so they are seen even when the pins are refused.
  RefuseBadPins(read.wiring, &read.pin_given, Where(path), err);
  return read.wiring;
}
