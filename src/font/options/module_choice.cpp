// Finds and reads the module file of --module.
#include "font/options/module_choice.h"

#include <glib.h>

#include "core/base/file_bytes.h"
#include "core/base/message_text.h"
#include "core/settings/ini_document.h"
#include "font/font_failure.h"
#include "font/output/output_files.h"

namespace {

// Turns the value of --module into a path, then the path into a checked module. ChooseModule
// chains the two steps, and the name lookup uses the same list that ModuleFiles gives to listings.
// Failures on the way are thrown as FontFailure, so a returned module had wiring and no reported
// problem.
constexpr std::string_view kModuleExtension = ".ini";
constexpr std::size_t kMostModuleFileBytes = 1024 * 1024;

std::string CannotRead(const std::string& path, std::string_view reason) {
  return "cannot read the module file " + Quoted(path) + ": " + std::string(reason);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ModuleFiles(const SearchFolders& folders) {
  // The user's folder goes first because NamedFiles keeps the first file of each name, which lets
  // a user's module replace a shipped one.
  std::vector<std::string> searched = {UserFolder(folders, "modules")};
  searched.insert(searched.end(), folders.module_folders.begin(), folders.module_folders.end());
  return NamedFiles(searched, kModuleExtension);
}

std::string ModuleFilePath(const std::string& file_or_name, const SearchFolders& folders) {
  if (file_or_name.empty()) throw FontFailure("--module needs a file or a module's name");
  // None of these forms is looked up by name, and the first two are not tested for existence: a
  // mistyped path fails later, when it is read. A file in the current folder called exactly NAME
  // wins over a module NAME.
  if (file_or_name.find('/') != std::string::npos || file_or_name.ends_with(kModuleExtension) ||
      g_file_test(file_or_name.c_str(), G_FILE_TEST_EXISTS))
    return file_or_name;
  const auto modules = ModuleFiles(folders);
  std::string known;
  for (const auto& [name, path] : modules) {
    if (name == file_or_name) return path;
    known += (known.empty() ? "" : ", ") + name;
  }
  throw FontFailure("no module file or module named " + Quoted(file_or_name) +
                    (known.empty() ? "; no modules were found" : "; there are " + known));
}

ChosenModule ReadModuleFile(const std::string& path) {
  DeclareInputFile(path, "the module file this command reads");
  std::string problem;
  const std::optional<std::string> bytes = ReadRegularFile(
      path, kMostModuleFileBytes, "it is larger than a module file can be (1 MiB)", problem);
  if (!bytes) throw FontFailure(CannotRead(path, problem));
  if (const std::optional<std::string> problem = IniTextProblem(*bytes))
    throw FontFailure(CannotRead(path, *problem));
  const ModuleRead read = ReadModuleText(*bytes);
  // Tested before the first problem, so a file of another sort is told as such and not by some
  // detail of a line.
  if (!read.wiring.holds_settings)
    throw FontFailure(
        CannotRead(path, "it holds no wiring (no [Params] section with Tavik's keys)"));
  if (read.problem) {
    const std::string where = read.problem->line == 0
                                  ? Escaped(path)
                                  : Escaped(path) + ":" + std::to_string(read.problem->line);
    throw FontFailure(where + ": " + read.problem->message);
  }
  return {path, read.module};
}

std::optional<ChosenModule> ChooseModule(const ParsedCommand& parsed, const SearchFolders& folders,
                                         std::string_view option) {
  const std::string* given = parsed.Value(option);
  if (given == nullptr) return std::nullopt;
  return ReadModuleFile(ModuleFilePath(*given, folders));
}
