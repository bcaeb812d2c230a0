// Finds and reads the font file of --font.
#include "font/options/font_choice.h"

#include <glib.h>

#include "core/base/glib_ownership.h"
#include "font/font_failure.h"

namespace {

constexpr std::string_view kFontExtension = ".font";

}  // namespace

std::string FontFilePath(const std::string& file_or_name, const SearchFolders& folders) {
  if (file_or_name.empty()) throw FontFailure("--font needs a file or a font's name");
  if (file_or_name.find('/') != std::string::npos || file_or_name.ends_with(kFontExtension) ||
      g_file_test(file_or_name.c_str(), G_FILE_TEST_EXISTS))
    return file_or_name;
  std::vector<std::string> font_folders = {UserFolder(folders, "fonts")};
  font_folders.insert(font_folders.end(), folders.font_folders.begin(), folders.font_folders.end());
  const std::string file_name = file_or_name + std::string(kFontExtension);
  std::string searched;
  for (const std::string& folder : font_folders) {
    const std::string path =
        TakeGText(g_build_filename(folder.c_str(), file_name.c_str(), nullptr));
    if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return path;
    searched += (searched.empty() ? "" : ", ") + folder;
  }
  throw FontFailure("no font file or font named \"" + file_or_name + "\" (looked for " + file_name +
                    " in " + searched + ")");
}

std::string FontProblemLine(const std::string& path, const FontFileProblem& problem) {
  if (problem.line == 0) return "cannot use the font \"" + path + "\": " + problem.message;
  return path + ":" + std::to_string(problem.line) + ": " + problem.message;
}

FontFile ReadFontFile(const std::string& path) {
  std::string problem;
  const std::optional<std::string> text = ReadFontText(path, problem);
  if (!text) throw FontFailure(FontProblemLine(path, {0, problem}));
  FontFile file = ParseFontText(*text);
  if (!file.problems.empty()) throw FontFailure(FontProblemLine(path, file.problems.front()));
  return file;
}

SegmentFont ChooseFont(const ParsedCommand& parsed, const SearchFolders& folders) {
  SegmentFont font = SegmentFont::BuiltIn();
  if (const std::string* given = parsed.Value("font"))
    ApplyFontFile(ReadFontFile(FontFilePath(*given, folders)), font);
  return font;
}
