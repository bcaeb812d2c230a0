// Finds and reads the font file of --font.
#include "font/options/font_choice.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>

#include "core/base/glib_ownership.h"
#include "font/font_failure.h"
#include "font/output/output_files.h"

namespace {

constexpr std::string_view kFontExtension = ".font";

// Whether something is at `path` for a lookup to stop at: a file, a link (even one that leads
// nowhere or round in a loop) or a name the system cannot tell about. Only "no such file"
// lets the lookup go on, so that reading the name gives the real reason it cannot be used.
bool Present(const std::string& path) {
  GStatBuf status;
  return g_lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

// The folders a font's name is looked up in, in their order.
std::vector<std::string> FontFolders(const SearchFolders& folders) {
  std::vector<std::string> font_folders = {UserFolder(folders, "fonts")};
  font_folders.insert(font_folders.end(), folders.font_folders.begin(), folders.font_folders.end());
  return font_folders;
}

struct FontLookup {
  std::string path;
  bool shipped = false;  // found in a folder of the fonts installed with the program
};

// Where --font's value leads, by the one lookup of reading and editing; a FontFailure saying
// where it looked when no font has the name.
FontLookup LookUpFont(const std::string& file_or_name, const SearchFolders& folders) {
  if (file_or_name.empty()) throw FontFailure("--font needs a file or a font's name");
  if (file_or_name.find('/') != std::string::npos || file_or_name.ends_with(kFontExtension) ||
      Present(file_or_name))
    return {file_or_name, false};
  const std::vector<std::string> font_folders = FontFolders(folders);
  const std::string file_name = file_or_name + std::string(kFontExtension);
  std::string searched;
  for (std::size_t i = 0; i < font_folders.size(); ++i) {
    const std::string path =
        TakeGText(g_build_filename(font_folders[i].c_str(), file_name.c_str(), nullptr));
    if (Present(path)) return {path, i > 0};
    searched += (searched.empty() ? "" : ", ") + font_folders[i];
  }
  throw FontFailure("no font file or font named " + Quoted(file_or_name) + " (looked for " +
                    Escaped(file_name) + " in " + Escaped(searched) + ")");
}

}  // namespace

std::string FontFilePath(const std::string& file_or_name, const SearchFolders& folders) {
  return LookUpFont(file_or_name, folders).path;
}

std::string FontFileToEdit(const std::string& file_or_name, const SearchFolders& folders) {
  FontLookup found;
  try {
    found = LookUpFont(file_or_name, folders);
  } catch (const FontFailure& failure) {
    throw FontFailure(std::string(failure.what()) + "; a new font is made by a path (" +
                      Escaped("./" + file_or_name) + ") or a name ending in .font");
  }
  if (found.shipped)
    throw FontFailure("cannot change " + Quoted(found.path) +
                      ": it is a font installed with Tavik; copy it into " +
                      Quoted(UserFolder(folders, "fonts")) + " and add to the copy");
  return found.path;
}

std::string FontProblemLine(const std::string& path, const FontFileProblem& problem) {
  if (problem.line == 0) return "cannot use the font " + Quoted(path) + ": " + problem.message;
  return Escaped(path) + ":" + std::to_string(problem.line) + ": " + problem.message;
}

FontFile ReadFontFile(const std::string& path) {
  DeclareInputFile(path, "the font file this command reads");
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

std::vector<std::pair<std::string, std::string>> FontFiles(const SearchFolders& folders) {
  return NamedFiles(FontFolders(folders), kFontExtension);
}
