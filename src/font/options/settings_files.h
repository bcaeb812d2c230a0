// Settings files as the companion reads and writes them: the user's own, Tavik's config.ini,
// the shipped presets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/segments/wiring.h"

// Where the companion looks for what is not given on its command line.
struct SearchFolders {
  std::string xdg_config_home;  // the environment's values, empty when unset
  std::string home;
  std::vector<std::string> preset_folders;  // in the order they are searched
  std::vector<std::string> font_folders;    // the shipped fonts, after the user's own
  std::vector<std::string> module_folders;  // the shipped modules, after the user's own
};

// A folder of the user's own beside Tavik's config.ini: "fonts", "modules".
std::string UserFolder(const SearchFolders& folders, std::string_view name);

// The files named NAME`extension` in `folders`: each name once (the first folder that holds it
// wins), without the extension, sorted, each with its path.
std::vector<std::pair<std::string, std::string>> NamedFiles(const std::vector<std::string>& folders,
                                                            std::string_view extension);

// The wiring in the settings file at `path`, loaded over the defaults as File > Load loads it.
// A file that is not there, that cannot be read or that holds no Tavik settings at all throws
// a FontFailure naming it; values the window would leave out or cut are named in `notes`.
WiringRead ReadWiringFile(const std::string& path, std::vector<std::string>& notes);

// Where Tavik's own config.ini is, whether it exists or not.
std::string TavikSettingsPath(const SearchFolders& folders);

// Tavik's own config.ini unless there is no such file, else nothing. Something there that
// cannot be read (a loop of links, a file where its folder should be) is returned all the same,
// so that reading it says why.
std::optional<std::string> TavikSettingsFile(const SearchFolders& folders);

// The path of the preset named `name` ("seg8-a-bit0" or "seg8-a-bit0.ini"), or a FontFailure
// that lists the presets there are.
std::string PresetFile(const SearchFolders& folders, const std::string& name);

// The presets there are: file names without ".ini", sorted, each with its path.
std::vector<std::pair<std::string, std::string>> Presets(const SearchFolders& folders);

// Writes the wiring into the settings file at `path`, keeping what else the file holds, as the
// window's File > Save does. A FontFailure when it cannot.
void WriteWiringFile(const std::string& path, const Wiring& wiring);

// What a preset or module file holds, as its first comment line says ("; ..."), or nothing.
std::string FileDescription(const std::string& path);
