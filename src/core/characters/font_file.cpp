// Reading and writing the lines of a font file.
#include "core/characters/font_file.h"

#include <glib.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/base/ascii_text.h"
#include "core/base/file_bytes.h"
#include "core/base/message_text.h"
#include "core/segments/display_kinds.h"
#include "core/segments/wiring.h"

namespace {

// Turns the text of a font into sections of entries, lays those over a SegmentFont, and writes
// characters, places and kinds back as the words such lines use. The parser goes line by line: a
// kinds line opens a section, and a character line adds its entry to the section opened last, so
// their order matters. A faulty line leaves a problem under its number and parsing goes on, so one
// pass gathers the problems of many lines. The helpers that can fail return nothing and put the
// reason in a string; the parser adds the line number. A font changes only in ApplyFontFile.
constexpr std::string_view kKindsKeyword = "kinds";

// The words are views into `line`, so its characters must outlive the result. Only a "#" at the
// start of a word begins a comment: "A1 #x" gives A1 alone, while "A1#x" stays one word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // Trailing blanks leave `end` equal to `at`; without this test they would add an empty word.
    if (end > at) {
      // A word that starts with "#" begins a comment that runs to the end of the line.
      if (line[at] == '#') break;
      words.push_back(line.substr(at, end - at));
    }
    at = end;
  }
  return words;
}

std::string KindsInWords(const std::vector<TSegModel>& kinds) {
  std::string text;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // The last count is joined with "or", the others with commas: counts of 16, 17 and 18 give
    // "16, 17 or 18 segments".
    if (i > 0) text += i + 1 == kinds.size() ? " or " : ", ";
    text += std::to_string(SegmentCount(kinds[i]));
  }
  return text + " segments";
}

// Whether a segment of one of `kinds` has this name, as its pin edit is named.
bool NamedOnKinds(std::string_view name, const std::vector<TSegModel>& kinds) {
  // One kind with the name is enough, so a section of several kinds accepts a place that only some
  // of them have.
  return std::any_of(kinds.begin(), kinds.end(), [name](TSegModel kind) {
    const std::vector<std::string> segments = SegmentNamesOf(kind);
    return std::find(segments.begin(), segments.end(), name) != segments.end();
  });
}

constexpr const char* kControlCharacter = " is a control character, no character of a font";

}  // namespace

std::optional<char32_t> ParseFontCharacter(std::string_view word, std::string& problem) {
  // A lone "U" or "u" is too short for this branch and is read as the letter below.
  if (word.size() > 2 && (word[0] == 'U' || word[0] == 'u') && word[1] == '+') {
    const std::string digits(word.substr(2));
    // The digit test also refuses signs, which std::stoul would accept, and the limit of 6 digits
    // keeps the value in its range, so the conversion below cannot throw.
    const bool hexadecimal =
        digits.size() <= 6 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return g_ascii_isxdigit(c); });
    if (!hexadecimal) {
      problem = Quoted(word) + " is no character code (U+ and 1 to 6 hexadecimal digits)";
      return std::nullopt;
    }
    const auto value = static_cast<char32_t>(std::stoul(digits, nullptr, 16));
    if (value > 0x10FFFF) {
      problem = Quoted(word) + " is beyond the last character, U+10FFFF";
      return std::nullopt;
    }
    if (value >= 0xD800 && value <= 0xDFFF) {
      problem = Quoted(word) + " is half of a UTF-16 pair (a surrogate), no character";
      return std::nullopt;
    }
    if (IsControlCharacter(value)) {
      problem = Quoted(word) + kControlCharacter;
      return std::nullopt;
    }
    return value;
  }
  // Counts characters, not bytes: "°" is two bytes but one character. An empty word counts 0 and
  // is refused before its first byte is read. The word must already be valid UTF-8, since
  // g_utf8_get_char does not check; ParseLine validates the line first.
  if (g_utf8_strlen(word.data(), static_cast<gssize>(word.size())) != 1) {
    problem = Quoted(word) + " is not one character (write any character as U+ and its code)";
    return std::nullopt;
  }
  const auto character = static_cast<char32_t>(g_utf8_get_char(word.data()));
  if (IsControlCharacter(character)) {
    problem = Quoted(word) + kControlCharacter;
    return std::nullopt;
  }
  return character;
}

namespace {

std::optional<std::vector<TSegModel>> ParseKinds(const std::vector<std::string_view>& words,
                                                 std::string& problem) {
  std::vector<TSegModel> kinds;
  // Word 0 is the keyword itself.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::optional<TSegModel> kind = SegModelNamed(words[i]);
    if (!kind) {
      problem = "kinds takes ";
      problem += ChoiceSentence(DisplayKindNames(), "or");
      problem += ", not ";
      problem += Quoted(words[i]);
      return std::nullopt;
    }
    // A kind named twice is kept once; a second copy in the section would make ParseLine report
    // each character as given twice on its own line.
    if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) kinds.push_back(*kind);
  }
  if (kinds.empty()) {
    problem = "kinds names no display (";
    problem += ChoiceSentence(DisplayKindNames(), "or");
    problem += ')';
    return std::nullopt;
  }
  // "kinds 8 7" and "kinds 7 8" give the same list.
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

// Parses the lines of a file, one at a time, keeping what a line needs of the lines before.
class FontParser {
 public:
  // Moves the result out of the parser, so a parser serves for one text only.
  FontFile Parse(std::string_view text) {
    // Some editors begin a UTF-8 file with a byte order mark.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    // Checked once for the whole text, which gives a single problem instead of one for each line
    // with a NUL, as g_utf8_validate_len refuses them too.
    if (text.find('\0') != std::string_view::npos) {
      file_.problems.push_back({0, "it is not UTF-8 text (it holds NUL bytes)"});
      return std::move(file_);
    }
    int number = 0;
    while (!text.empty()) {
      // Without a final newline, find gives npos and the minimum makes the rest of the text the
      // last line.
      const std::size_t end = std::min(text.find('\n'), text.size());
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == text.size() ? end : end + 1);
      ++number;
      if (line.ends_with('\r')) line.remove_suffix(1);
      std::string problem;
      if (!ParseLine(line, number, problem)) file_.problems.push_back({number, problem});
    }
    // Only when nothing else was reported: a bad kinds line also leaves no section but already has
    // its own problem.
    if (file_.sections.empty() && file_.problems.empty())
      file_.problems.push_back(
          {0, "it holds no font: a font starts with a kinds line such as \"kinds 7 8\""});
    return std::move(file_);
  }

 private:
  bool ParseLine(std::string_view line, int number, std::string& problem) {
    if (!g_utf8_validate_len(line.data(), line.size(), nullptr)) {
      problem = "not UTF-8 text";
      return false;
    }
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return true;
    if (words[0] == kKindsKeyword) {
      const std::optional<std::vector<TSegModel>> kinds = ParseKinds(words, problem);
      if (!kinds) return false;
      file_.sections.push_back({number, *kinds, {}});
      return true;
    }
    const std::optional<char32_t> character = ParseFontCharacter(words[0], problem);
    if (!character) return false;
    // The "=" must stand as a word of its own; "A=" is a single word and has already failed above
    // as more than one character.
    if (words.size() < 2 || words[1] != "=") {
      problem = "expected \"=\" after the character, as in \"A = A1 B C E F G1\"";
      return false;
    }
    if (file_.sections.empty()) {
      problem = "a character before any kinds line (such as \"kinds 7 8\")";
      return false;
    }
    FontFileSection& section = file_.sections.back();
    // A character counts as given even on a line with a bad place, so that a second line
    // for it is reported too.
    for (TSegModel kind : section.kinds) {
      const auto [first, added] = first_lines_[kind].emplace(*character, number);
      if (!added) {
        problem = Quoted(FontCharacterText(*character)) + " is given twice for " +
                  KindsInWords({kind}) + " (first on line " + std::to_string(first->second) + ")";
        return false;
      }
    }
    // Stays 0 when nothing follows the "=", which is the entry that takes the character out.
    PlaceSet places = 0;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::optional<PlaceSet> place = ParsePlaceNames(words[i], section.kinds, problem);
      if (!place) return false;
      places |= *place;
    }
    section.entries.push_back({number, *character, places});
    return true;
  }

  FontFile file_;
  // Per kind, the line that first gave each character. It spans all sections, so a character may
  // come back in a later section only for other kinds.
  std::map<TSegModel, std::map<char32_t, int>> first_lines_;
};

}  // namespace

FontFile ParseFontText(std::string_view text) { return FontParser().Parse(text); }

std::optional<std::string> ReadFontText(const std::string& path, std::string& problem) {
  return ReadRegularFile(path, kMaxFontFileBytes, kFontFileTooLarge, problem);
}

void ApplyFontFile(const FontFile& file, SegmentFont& font) {
  for (const FontFileSection& section : file.sections) {
    for (const FontFileEntry& entry : section.entries) {
      // Widened separately for each kind, because the same entry can differ between them: A1 alone
      // lights the whole top bar where that is one piece and stays a half where it is split. An
      // empty set makes SetShape erase the character, except for the blank.
      for (TSegModel kind : section.kinds)
        font.SetShape(kind, entry.character, WithWholeBars(entry.places, kind));
    }
  }
}

std::u32string CharactersOfFile(const FontFile& file) {
  // The set drops characters repeated under other kinds and yields them in code order.
  std::set<char32_t> characters;
  for (const FontFileSection& section : file.sections) {
    for (const FontFileEntry& entry : section.entries) characters.insert(entry.character);
  }
  return std::u32string(characters.begin(), characters.end());
}

std::string FontCharacterText(char32_t character) {
  // "#" would start a comment and "=" reads badly before "="; anything beyond ASCII is written
  // by its code, so that no editor or terminal can make it look like another.
  if (character > U' ' && character < 0x7F && character != U'#' && character != U'=')
    return std::string(1, static_cast<char>(character));
  // Room for the longest result, "U+" with 8 digits and the ending NUL. Short codes are padded to
  // 4 digits, longer ones kept whole: U+0020, U+1F600.
  char code[16];
  g_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return code;
}

std::string FontPlacesText(PlaceSet places, const std::vector<TSegModel>& kinds) {
  std::string text;
  // Names already written, so that both halves of a one-piece bar give one word: A1 and A2 on 7
  // segments become "A1".
  std::set<std::string_view> written;
  for (int place = 0; place < kPlaceCount; ++place) {
    if ((places & PlaceBit(static_cast<SegmentPlace>(place))) == 0) continue;
    std::string_view name = PlaceName(static_cast<SegmentPlace>(place));
    // A right half on kinds whose bar is one piece is the bar, named by its left half.
    if (!NamedOnKinds(name, kinds)) {
      if (place == kPlaceA2) name = PlaceName(kPlaceA1);
      if (place == kPlaceD2) name = PlaceName(kPlaceD1);
      if (place == kPlaceG2) name = PlaceName(kPlaceG1);
    }
    // Places that none of the kinds has are dropped without notice.
    if (!NamedOnKinds(name, kinds) || !written.insert(name).second) continue;
    if (!text.empty()) text += ' ';
    text += name;
  }
  return text;
}

std::string KindNumbers(const std::vector<TSegModel>& kinds) {
  std::string text;
  for (TSegModel kind : kinds) {
    if (!text.empty()) text += ' ';
    text += std::to_string(SegmentCount(kind));
  }
  return text;
}

std::string FontKindsLine(const std::vector<TSegModel>& kinds) {
  // Uses the keyword the parser compares with, so the two cannot drift apart.
  return std::string(kKindsKeyword) + " " + KindNumbers(kinds);
}

// The first bad name discards the places found before it. A one-piece bar comes back as its left
// half only; ApplyFontFile widens it.
std::optional<PlaceSet> ParsePlaceNames(std::string_view names, const std::vector<TSegModel>& kinds,
                                        std::string& problem) {
  PlaceSet places = 0;
  for (std::string_view name : Words(names)) {
    // In any case, as every other reader of segment names takes them.
    std::optional<SegmentPlace> found;
    for (int place = 0; place < kPlaceCount; ++place) {
      if (EqualIgnoringAsciiCase(PlaceName(static_cast<SegmentPlace>(place)), name))
        found = static_cast<SegmentPlace>(place);
    }
    if (!found) {
      problem = "unknown place " + Quoted(name) +
                " (places are A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP1 DP2)";
      return std::nullopt;
    }
    // Named as the pin edits name a kind's segments: a whole bar by its left half's name.
    if (!NamedOnKinds(PlaceName(*found), kinds)) {
      // A2 under "kinds 7 8" ends here, with "7 or 8 segments have no place A2".
      problem = KindsInWords(kinds) + " have no place " + std::string(PlaceName(*found));
      return std::nullopt;
    }
    places |= PlaceBit(*found);
  }
  return places;
}
