// The font a command works with: the built-in one, with the font file --font names over it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/characters/font_file.h"
#include "core/characters/segment_font.h"
#include "font/options/command_line.h"
#include "font/options/settings_files.h"

// The file behind --font's value: a path (it holds "/", ends in ".font" or is a file there),
// else a name looked up as NAME.font in the user's fonts folder, then in the shipped ones. A
// FontFailure when no such font is found.
std::string FontFilePath(const std::string& file_or_name, const SearchFolders& folders);

// The fonts --font finds by name: file names without ".font", each once (the user's own first),
// sorted, each with its path.
std::vector<std::pair<std::string, std::string>> FontFiles(const SearchFolders& folders);

// The file `font add` changes for --font's value, found as FontFilePath finds it, so that it
// edits the font every other command would use. A name no font has yet is refused with where
// it was looked for (a new font is made by a path or a name ending in .font), and so is a font
// installed with the program. A FontFailure saying so.
std::string FontFileToEdit(const std::string& file_or_name, const SearchFolders& folders);

// The font file at `path`, read and parsed, and declared a file the command reads (so no
// output replaces it); a FontFailure with its first problem when it cannot be used.
FontFile ReadFontFile(const std::string& path);

// The built-in font, with the file of --font laid over it when the option is given.
SegmentFont ChooseFont(const ParsedCommand& parsed, const SearchFolders& folders);

// How a problem of the font file at `path` is told: "mine.font:12: unknown place ...".
std::string FontProblemLine(const std::string& path, const FontFileProblem& problem);
