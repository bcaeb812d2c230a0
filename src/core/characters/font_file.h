// Font files: plain UTF-8 text a person edits, one character a line with the places it
// lights, under a "kinds" line that says which displays the lines are for:
//
//   # a degree sign and a seven of my own
//   kinds 7 8
//   U+00B0 = A1 B F G1
//   7 = A1 B C F
//
// A character is written as itself or as U+ and its hexadecimal code (the only way to write a
// space or "#"); "#" starts a comment; a line with no places takes the character out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters/segment_font.h"

// A font file is read only up to this size; no hand-written font comes near it.
inline constexpr std::size_t kMaxFontFileBytes = 1024 * 1024;
inline constexpr std::string_view kFontFileTooLarge =
    "it is larger than a font file can be (1 MiB)";

struct FontFileProblem {
  int line = 0;  // 0 for the file as a whole
  std::string message;
};

struct FontFileEntry {
  int line = 0;
  char32_t character = 0;
  PlaceSet places = 0;  // empty: the character is taken out
};

struct FontFileSection {
  int line = 0;  // the kinds line
  std::vector<TSegModel> kinds;
  std::vector<FontFileEntry> entries;
};

struct FontFile {
  std::vector<FontFileSection> sections;
  std::vector<FontFileProblem> problems;  // in line order; the file is only used without any
};

// Reads a font from its text, collecting every problem with its line.
FontFile ParseFontText(std::string_view text);

// The text of the font file at `path`, or nothing with the reason in `problem`: it is missing,
// not a regular file, unreadable, too large, or not UTF-8 text.
std::optional<std::string> ReadFontText(const std::string& path, std::string& problem);

// Lays the file's shapes over `font`.
void ApplyFontFile(const FontFile& file, SegmentFont& font);

// The characters `file` gives a shape or takes out, each once, in code order.
std::u32string CharactersOfFile(const FontFile& file);

// A character as a line of a font file writes it: "A", "°" or "U+00B0"; nothing, with why,
// for anything else.
std::optional<char32_t> ParseFontCharacter(std::string_view word, std::string& problem);

// How a line of a font file writes `character`: itself when that reads unambiguously, else
// U+ and its code ("U+0020", "U+0023").
std::string FontCharacterText(char32_t character);

// The place names of `places` for a section of `kinds`: the names of the segments it lights,
// as the pin edits name them, in the order of the segment table.
std::string FontPlacesText(PlaceSet places, const std::vector<TSegModel>& kinds);

// "kinds 7 8".
std::string FontKindsLine(const std::vector<TSegModel>& kinds);

// "7 8", "16 17 18".
std::string KindNumbers(const std::vector<TSegModel>& kinds);

// The places named in `names` ("A1 B C"), each a place of one of `kinds`; nothing, with the
// reason in `problem`, for a name that is not.
std::optional<PlaceSet> ParsePlaceNames(std::string_view names, const std::vector<TSegModel>& kinds,
                                        std::string& problem);
