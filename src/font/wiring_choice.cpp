// Picks the wiring for a command and refuses one with bad pins.
#include "font/wiring_choice.h"

#include "font/font_failure.h"

namespace {

// Writes one line for each problem before throwing, so a single run shows them all. `where` goes
// in as it stands, so it is either empty or brings its own trailing colon and space.
void RefuseBadPins(const Wiring& wiring, const std::string& where, std::ostream& err) {
  const std::vector<PinProblem> problems = PinProblems(wiring);
  if (problems.empty()) return;
  for (const PinProblem& problem : problems)
    err << "tavik-font: " << where << "segment " << problem.segment << ": " << problem.reason
        << " on " << DisplayName(wiring.kind) << "\n";
  // The reasons are already on `err`, so the exception carries an empty text beside the exit code.
  throw FontFailure("", kExitRefused);
}

void WriteNotes(const std::vector<std::string>& notes, std::ostream& err) {
  for (const std::string& note : notes) err << "tavik-font: " << note << "\n";
}

}  // namespace

std::string DisplayName(TSegModel kind) { return std::to_string(SegmentCount(kind)) + " segments"; }

Wiring ChooseWiring(const ParsedCommand& parsed, const FontPlaces& places, std::ostream& err,
                    bool check_pins) {
  const std::string* settings = parsed.Value("settings");
  const std::string* preset = parsed.Value("preset");
  if (settings != nullptr && preset != nullptr)
    throw FontFailure("give --settings or --preset, not both");
  // Stays empty only when no settings file is found; then `wiring` keeps its defaults and the pin
  // messages name no file.
  std::optional<std::string> path;
  if (settings != nullptr) {
    path = *settings;
  } else if (preset != nullptr) {
    path = PresetFile(places, *preset);
  } else {
    path = TavikSettingsFile(places);
  }
  Wiring wiring;
  if (path) {
    std::vector<std::string> notes;
    wiring = ReadWiringFile(*path, notes);
    WriteNotes(notes, err);
  }
  // The options are applied after the file, so they win over it, and before the pin check, so the
  // pins are judged for the kind finally chosen: a file's wiring with --kind 16 is checked as 16
  // segments.
  if (const std::string* kind = parsed.Value("kind")) {
    const std::optional<TSegModel> model = SegModelNamed(*kind);
    if (!model) throw FontFailure("--kind takes 7, 8, 15, 16, 17 or 18, not \"" + *kind + "\"");
    wiring.kind = *model;
  }
  if (const std::string* polarity = parsed.Value("polarity")) {
    if (*polarity != "cc" && *polarity != "ca")
      throw FontFailure("--polarity takes cc or ca, not \"" + *polarity + "\"");
    wiring.polarity = *polarity == "cc" ? tcCC : tcCA;
  }
  if (check_pins) RefuseBadPins(wiring, path ? "\"" + *path + "\": " : "", err);
  return wiring;
}

Wiring ReadCheckedWiring(const std::string& path, std::ostream& err) {
  std::vector<std::string> notes;
  const Wiring wiring = ReadWiringFile(path, notes);
  // Written before the check, because a refusal throws and the notes would be lost.
  WriteNotes(notes, err);
  RefuseBadPins(wiring, "\"" + path + "\": ", err);
  return wiring;
}
