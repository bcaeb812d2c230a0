// The presets command: the shipped and the user's presets, one line each.
#include "font/commands/presets_command.h"

#include <ostream>

#include "font/font_failure.h"
#include "font/options/settings_files.h"

int ListPresets(const ParsedCommand&, FontIo& io) {
  const auto presets = Presets(io.folders);
  if (presets.empty()) throw FontFailure("no presets were found");
  for (const auto& [name, path] : presets)
    io.out << name << "\t" << path << "\t" << FileDescription(path) << "\n";
  return kExitDone;
}
