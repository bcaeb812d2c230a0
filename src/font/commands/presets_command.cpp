// The presets command: the shipped and the user's presets, one line each.
#include "font/commands/presets_command.h"

#include <algorithm>
#include <ostream>

#include "core/base/file_bytes.h"
#include "font/font_failure.h"
#include "font/options/settings_files.h"

namespace {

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

}  // namespace

int ListPresets(const ParsedCommand&, FontIo& io) {
  const auto presets = Presets(io.folders);
  if (presets.empty()) throw FontFailure("no presets were found");
  for (const auto& [name, path] : presets)
    io.out << name << "\t" << path << "\t" << PresetDescription(path) << "\n";
  return kExitDone;
}
