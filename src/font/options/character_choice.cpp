// Chooses the characters of a table and reports those without a shape.
#include "font/options/character_choice.h"

#include "font/font_failure.h"
#include "font/options/wiring_choice.h"
#include "font/output/table_formats.h"

CharacterChoice ChooseCharacters(const ParsedCommand& parsed, TSegModel kind,
                                 const SegmentFont& font) {
  const std::string* set_name = parsed.Value("set");
  const std::string* chars = parsed.Value("chars");
  if (set_name != nullptr && chars != nullptr) throw FontFailure("give --set or --chars, not both");
  if (chars != nullptr) {
    CharacterChoice choice{DecodeUtf8(*chars, "--chars"), "chars"};
    if (choice.characters.empty()) throw FontFailure("--chars gives no character");
    return choice;
  }
  const std::string requested = set_name != nullptr ? *set_name : "hex";
  const std::optional<CharacterSet> set = CharacterSetNamed(requested);
  if (!set)
    throw FontFailure("--set takes digits, hex, letters or ascii, not " + Quoted(requested));
  return {CharactersOfSet(*set, kind, font), requested};
}

bool ReportShapeless(const ParsedCommand& parsed, const std::u32string& shapeless, TSegModel kind,
                     std::string_view fallback, std::ostream& err) {
  if (shapeless.empty()) return true;
  const bool strict = parsed.Flag("strict");
  err << "tavik-font: no shape on " << DisplayName(kind) << " for " << ListOfCharacters(shapeless);
  if (!strict) err << "; " << fallback;
  err << "\n";
  return !strict;
}

void NoteOtherCase(const std::u32string& letters, const SegmentFont& font, TSegModel kind,
                   std::ostream& err) {
  if (letters.empty()) return;
  std::u32string shown;
  for (char32_t letter : letters) shown += font.ShownAs(letter, kind).value_or(letter);
  err << "tavik-font: note: on " << DisplayName(kind) << ", " << ListOfCharacters(letters)
      << " have a shape in the other case only: shown as " << ListOfCharacters(shown) << "\n";
}
