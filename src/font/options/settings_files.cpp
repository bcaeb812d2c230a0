// Finding, reading and writing the settings files of the companion.
#include "font/options/settings_files.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cerrno>

#include "core/base/file_bytes.h"
#include "core/base/glib_ownership.h"
#include "core/settings/ini_document.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_path.h"
#include "font/font_failure.h"
#include "font/output/output_files.h"

namespace {

constexpr std::string_view kPresetExtension = ".ini";

// The document in the file at `path`, which must be there; a FontFailure saying why when
// there is none to read, with the system's own reason for the path given (a loop of links, a
// folder that cannot be searched).
IniDocument ReadSettingsDocument(const std::string& path) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0)
    throw FontFailure(
        SettingsFileProblem("cannot read the settings file", path, g_strerror(errno)));
  std::string problem;
  std::optional<IniDocument> document = ReadSettingsFile(path, problem);
  if (!document) throw FontFailure(problem);
  return std::move(*document);
}

std::string KeyList(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& key : keys) list += (list.empty() ? "" : ", ") + key;
  return list;
}

}  // namespace

WiringRead ReadWiringFile(const std::string& path, std::vector<std::string>& notes) {
  DeclareInputFile(path, "the settings file this command reads", InputKind::kSettings);
  WiringRead read = ReadWiring(ReadSettingsDocument(path));
  // Bytes of another kind (an image, UTF-16 without its mark, a file of another program) read
  // as no settings at all; taking the defaults for them would hide the wrong name.
  if (!read.holds_settings)
    throw FontFailure(SettingsFileProblem("cannot read the settings file", path,
                                          "it holds no Tavik settings (no [Params] section "
                                          "with Tavik's keys)"));
  // Worded as the window words it when it loads the same file.
  if (!read.ignored_keys.empty())
    notes.push_back(SettingsFileProblem("ignored values that are not UTF-8 text in", path,
                                        KeyList(read.ignored_keys)));
  if (!read.cut_keys.empty())
    notes.push_back(
        SettingsFileProblem("pin texts cut to the " + std::to_string(kPinEditMaxLength) +
                                " characters of Tavik's pin edits, as Tavik cuts them, in",
                            path, KeyList(read.cut_keys)));
  return read;
}

std::string TavikSettingsPath(const SearchFolders& folders) {
  // The path the working window itself reads, whatever this program is called.
  return SettingsFilePath(folders.xdg_config_home, folders.home, "tavik");
}

std::optional<std::string> TavikSettingsFile(const SearchFolders& folders) {
  const std::string path = TavikSettingsPath(folders);
  // Only "no such file" means no settings yet (a link to nothing too, as the window reads
  // it); a loop of links or a file where a folder should be is a fault the user must hear of.
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0 && errno == ENOENT) return std::nullopt;
  return path;
}

std::string UserFolder(const SearchFolders& folders, std::string_view name) {
  const std::string settings = SettingsFilePath(folders.xdg_config_home, folders.home, "tavik");
  const std::string folder = TakeGText(g_path_get_dirname(settings.c_str()));
  return TakeGText(g_build_filename(folder.c_str(), std::string(name).c_str(), nullptr));
}

std::vector<std::pair<std::string, std::string>> NamedFiles(const std::vector<std::string>& folders,
                                                            std::string_view extension) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& folder : folders) {
    const std::unique_ptr<GDir, Releaser<GDir, g_dir_close>> dir(
        g_dir_open(folder.c_str(), 0, nullptr));
    if (!dir) continue;
    while (const char* name = g_dir_read_name(dir.get())) {
      std::string_view file(name);
      if (!file.ends_with(extension)) continue;
      file.remove_suffix(extension.size());
      const bool known = std::any_of(files.begin(), files.end(),
                                     [&](const auto& found) { return found.first == file; });
      const std::string path = TakeGText(g_build_filename(folder.c_str(), name, nullptr));
      if (!known && g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR))
        files.emplace_back(std::string(file), path);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::pair<std::string, std::string>> Presets(const SearchFolders& folders) {
  return NamedFiles(folders.preset_folders, kPresetExtension);
}

std::string PresetFile(const SearchFolders& folders, const std::string& name) {
  std::string_view wanted(name);
  if (wanted.ends_with(kPresetExtension)) wanted.remove_suffix(kPresetExtension.size());
  const auto presets = Presets(folders);
  for (const auto& [preset, path] : presets) {
    if (preset == wanted) return path;
  }
  std::string known;
  for (const auto& preset : presets) known += (known.empty() ? "" : ", ") + preset.first;
  throw FontFailure("no preset named " + Quoted(name) +
                    (known.empty() ? "; no presets were found" : "; there are " + known));
}

void WriteWiringFile(const std::string& path, const Wiring& wiring) {
  // What else the file holds stays, as when the window saves into it.
  std::string problem;
  if (!UpdateSettingsFile(
          path, [&wiring](IniDocument& document) { WriteWiring(wiring, document); }, problem))
    throw FontFailure(problem);
}

std::string FileDescription(const std::string& path) {
  const std::optional<std::string> text = ReadFileBytes(path, 64 * 1024);
  if (!text) return {};
  std::string_view rest(*text);
  while (!rest.empty()) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    if (line.starts_with(";")) {
      line.remove_prefix(1);
      while (line.starts_with(" ")) line.remove_prefix(1);
      // A user's own file may hold anything; the listing shows it as every message does.
      return Escaped(line);
    }
  }
  return {};
}
