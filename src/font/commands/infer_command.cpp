// Infers the wiring of a pasted array, says how well it explains the entries and writes it as
// settings that File > Load opens and every command takes.
#include "font/commands/infer_command.h"

#include <ostream>

#include "font/font_failure.h"
#include "font/options/array_input.h"
#include "font/options/inferred_wiring.h"
#include "font/options/output_options.h"
#include "font/options/settings_files.h"
#include "font/options/wiring_choice.h"
#include "font/output/output_files.h"
#include "font/output/table_formats.h"

namespace {

// Infer works from the lists built here: it prints one wiring through WiringReport, or two when a
// rival fits as well, and then a summary of the entries from EntriesReport. The vectors segments,
// bits and by_elimination run in parallel, so index s must mean the same segment in each.
std::string WiringReport(const InferredWiring& found, const std::vector<CharacterLayout>& layouts) {
  std::string text = "Layout: " + layouts[found.layout].description + "\n";
  text += "Kind: " + DisplayName(found.wiring.kind) + "\n";
  text += "Polarity: " + PolarityName(found.wiring.polarity) + "\n";
  text += "Segment  Bit\n";
  for (std::size_t s = 0; s < found.segments.size(); ++s) {
    // Padding to nine columns puts the bit under the "Bit" heading, which starts after "Segment"
    // and two blanks.
    std::string row = found.segments[s];
    row.resize(9, ' ');
    // A negative bit marks a segment without one.
    row += found.bits[s] >= 0 ? std::to_string(found.bits[s]) : "none";
    if (found.by_elimination[s]) row += " by elimination";
    text += row + "\n";
  }
  return text;
}

std::string EntriesReport(const InferredWiring& found, const std::vector<uint32_t>& words) {
  std::string text = std::to_string(found.matched) + " of " + std::to_string(found.compared) +
                     " entries are the built-in shapes";
  if (!found.drawn_otherwise.empty())
    text += "; drawn otherwise: " + ListOfCharacters(found.drawn_otherwise);
  text += "\n";
  if (!found.shapeless.empty())
    text += "Not in the built-in font on " + DisplayName(found.wiring.kind) + ": " +
            ListOfCharacters(found.shapeless) + "\n";
  const int bits = CodeWordBits(found.wiring.kind);
  // The word that lights nothing: 0 where a 1 lights a segment (tcCC), otherwise ones in every
  // code bit, so 8 bits give 0x100 - 1 = 0xFF. The shift needs bits below 32.
  const uint32_t dark = found.wiring.polarity == tcCC ? 0 : (uint32_t{1} << bits) - 1;
  std::size_t undefined = 0;
  for (uint32_t word : words) undefined += word == dark ? 1 : 0;
  if (undefined > 0)
    text += std::to_string(undefined) + (undefined == 1 ? " entry lights" : " entries light") +
            " nothing: not defined\n";
  for (const std::string& segment : found.unlit) text += segment + ": no entry lights it\n";
  return text;
}

}  // namespace

int Infer(const ParsedCommand& parsed, FontIo& io) {
  const ArrayInput input = ReadArrayInput(parsed, io, "infer");
  const std::optional<std::string> output = OutputOption(parsed);
  // Refused before the work, as the walk refuses it: a file that is no settings file, and the
  // array being read.
  if (output) CheckSettingsOutput(*output);
  const InferenceRun run = InferFromArray(parsed, input);
  // Dereferenced unchecked, so InferFromArray must come back with a wiring found; the reference
  // points into run, which has to outlive it.
  const InferredWiring& found = *run.inference.found;
  // A tie returns before the write below, so even with an output given no file appears and the
  // exit code tells a script so.
  if (run.inference.rival) {
    io.out << "Two wirings explain the entries equally well; nothing was written.\n\nFirst:\n"
           << WiringReport(found, run.layouts) << "\nSecond:\n"
           << WiringReport(*run.inference.rival, run.layouts) << "\n"
           << EntriesReport(found, run.words);
    return kExitReported;
  }
  io.out << WiringReport(found, run.layouts) << EntriesReport(found, run.words);
  if (output) {
    WriteWiringFile(*output, found.wiring);
    io.out << "Wrote " << Quoted(*output) << "\n";
  }
  return kExitDone;
}
