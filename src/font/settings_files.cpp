// Finding, reading and writing the settings files of the companion.
#include "font/settings_files.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "core/file_bytes.h"
#include "core/ini_document.h"
#include "core/settings_path.h"
#include "font/font_failure.h"

namespace {

constexpr std::string_view kPresetExtension = ".ini";

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The text of the file at `path`; a FontFailure saying why when there is none to read.
std::string ReadSettingsText(const std::string& path) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0)
    throw FontFailure("cannot read the settings file " + Quoted(path) + ": " +
                      g_strerror(errno));
  // A folder has no text, and a FIFO or a device may never end.
  if (!S_ISREG(status.st_mode))
    throw FontFailure("cannot read the settings file " + Quoted(path) + ": " +
                      (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file"));
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) {
    const bool too_large = static_cast<std::size_t>(status.st_size) > kMaxFileBytes;
    throw FontFailure("cannot read the settings file " + Quoted(path) + ": " +
                      (too_large ? std::string("it is larger than any settings file can be")
                                 : std::string(g_strerror(EACCES))));
  }
  return *text;
}

}  // namespace

Wiring ReadWiringFile(const std::string& path, std::vector<std::string>& notes) {
  const WiringRead read = ReadWiring(IniDocument::Parse(ReadSettingsText(path)));
  for (const std::string& key : read.ignored_keys)
    notes.push_back(Quoted(path) + ": " + key + " is not UTF-8 text; its default is used");
  return read.wiring;
}

std::optional<std::string> TavikSettingsFile(const FontPlaces& places) {
  // The path the working window itself reads, whatever this program is called.
  const std::string path = SettingsFilePath(places.xdg_config_home, places.home, "tavik");
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return std::nullopt;
  return path;
}

std::vector<std::pair<std::string, std::string>> Presets(const FontPlaces& places) {
  std::vector<std::pair<std::string, std::string>> presets;
  for (const std::string& folder : places.preset_folders) {
    GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
    if (dir == nullptr) continue;
    while (const char* name = g_dir_read_name(dir)) {
      std::string_view file(name);
      if (!file.ends_with(kPresetExtension)) continue;
      file.remove_suffix(kPresetExtension.size());
      const bool known = std::any_of(presets.begin(), presets.end(),
                                     [&](const auto& preset) { return preset.first == file; });
      gchar* path = g_build_filename(folder.c_str(), name, nullptr);
      if (!known && g_file_test(path, G_FILE_TEST_IS_REGULAR))
        presets.emplace_back(std::string(file), path);
      g_free(path);
    }
    g_dir_close(dir);
  }
  std::sort(presets.begin(), presets.end());
  return presets;
}

std::string PresetFile(const FontPlaces& places, const std::string& name) {
  std::string_view wanted(name);
  if (wanted.ends_with(kPresetExtension)) wanted.remove_suffix(kPresetExtension.size());
  const auto presets = Presets(places);
  for (const auto& [preset, path] : presets) {
    if (preset == wanted) return path;
  }
  std::string known;
  for (const auto& preset : presets) known += (known.empty() ? "" : ", ") + preset.first;
  throw FontFailure("no preset named " + Quoted(name) +
                    (known.empty() ? "; no presets were found" : "; there are " + known));
}

void WriteWholeFile(const std::string& path, const std::string& contents) {
  GError* error = nullptr;
  // Beside the file and renamed over it: a failed write leaves the old file whole.
  if (!g_file_set_contents(path.c_str(), contents.data(), static_cast<gssize>(contents.size()),
                           &error)) {
    const std::string reason = error->message;
    g_error_free(error);
    throw FontFailure("cannot write " + Quoted(path) + ": " + reason);
  }
}

void WriteWiringFile(const std::string& path, const Wiring& wiring) {
  // What else the file holds stays, as when the window saves into it.
  IniDocument document;
  if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
    document = IniDocument::Parse(ReadSettingsText(path));
  WriteWiring(wiring, document);
  WriteWholeFile(path, document.Serialize());
}
