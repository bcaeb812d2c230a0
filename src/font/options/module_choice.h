// The module of --module: found by name where the program looks for modules, or given as a
// file, and read with every key checked.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/modules/display_module.h"
#include "font/options/command_line.h"
#include "font/options/settings_files.h"

// The modules there are, where the program looks for them: the user's own
// (tavik/modules/NAME.ini beside Tavik's config.ini), then the shipped ones; each name once,
// sorted, with its path. `modules` lists them and the shell's completion offers them.
std::vector<std::pair<std::string, std::string>> ModuleFiles(const SearchFolders& folders);

// The file behind a module's name or file: a path (it holds "/", ends in ".ini" or is a file
// there), else a name of ModuleFiles; a FontFailure listing the modules there are otherwise.
std::string ModuleFilePath(const std::string& file_or_name, const SearchFolders& folders);

struct ChosenModule {
  std::string path;
  DisplayModule module;
};

// The module file at `path`, read and checked: a FontFailure naming the file and the line of
// the first problem.
ChosenModule ReadModuleFile(const std::string& path);

// The module of `option` ("module"), or nothing when it is not given.
std::optional<ChosenModule> ChooseModule(const ParsedCommand& parsed, const SearchFolders& folders,
                                         std::string_view option = "module");
