// The characters a table-making command covers, from --set or --chars, and the report of those
// the display cannot show.
#pragma once

#include <ostream>
#include <string>

#include "core/characters/segment_font.h"
#include "font/options/command_line.h"

struct CharacterChoice {
  std::u32string characters;
  std::string set_name;  // the set's name, or "chars" for --chars
};

// The characters of --chars, in its order, or of --set on `kind` with `font` (hex when neither
// is given); a FontFailure when both are given, the set is unknown or --chars is empty or no
// UTF-8.
CharacterChoice ChooseCharacters(const ParsedCommand& parsed, TSegModel kind,
                                 const SegmentFont& font);

// Says which characters have no shape on `kind`, and how the command goes on with them:
// `fallback` ("exported as the blank word") or, under --strict, not at all. False when
// --strict ends the command; true when there is nothing to say or the command goes on.
bool ReportShapeless(const ParsedCommand& parsed, const std::u32string& shapeless, TSegModel kind,
                     std::string_view fallback, std::ostream& err);

// Notes once which letters are shown in their other case on `kind`, the font having no shape
// for them in their own: a note, which --strict does not turn into a refusal.
void NoteOtherCase(const std::u32string& letters, const SegmentFont& font, TSegModel kind,
                   std::ostream& err);
