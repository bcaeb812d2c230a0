// A reader for gettext PO translation files, and applying one to the string catalogue.
#include "core/i18n/po_reader.h"

#include <glib.h>

#include <algorithm>
#include <cstddef>

#include "core/base/ascii_text.h"

namespace {

// Turns PO text into a list of entries and looks translations up in it. ParsePo cuts the text into
// lines and hands them in order to a PoParser, which gathers one entry at a time and moves it into
// the PoFile once a later line or the end of the text closes it. Quoted text on keyword lines and
// continuation lines is decoded by the same literal reader. Lookups scan the entries in file order
// and return views into the PoFile, so it must outlive those views and stay unchanged while they
// are used.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The -1 for a character that is no hex digit is what ends the digit loop of a \x escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsValidUtf8(std::string_view text) {
  // Also rejects NUL bytes, which no text shown on screen may contain.
  return g_utf8_validate_len(text.data(), text.size(), nullptr);
}

// Decodes one or more adjacent C string literals ("a" "b") that make up the whole of `text`,
// appending their bytes to `out`. False on anything else: a missing or unclosed quote, an
// unknown escape, text after the last literal.
bool AppendStringLiterals(std::string_view text, std::string& out) {
  text = TrimBlanks(text);
  if (text.empty() || text.front() != '"') return false;
  // Bytes decoded before a failure stay in `out`. Callers answer false with Break(), so EndEntry
  // later discards the entry with its partial text.
  std::size_t i = 0;
  while (i < text.size()) {
    // On later rounds `i` stands at the first non-blank after a closing quote, so `"a" b` fails
    // here.
    if (text[i] != '"') return false;
    ++i;
    bool closed = false;
    while (i < text.size() && !closed) {
      const char c = text[i++];
      if (c == '"') {
        closed = true;
      } else if (c != '\\') {
        out += c;
      } else {
        if (i >= text.size()) return false;
        const char escape = text[i++];
        switch (escape) {
          case 'n': out += '\n'; break;
          case 't': out += '\t'; break;
          case 'r': out += '\r'; break;
          case 'a': out += '\a'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'v': out += '\v'; break;
          case '"':
          case '\\':
          case '\'':
          case '?': out += escape; break;
          case 'x': {
            // One byte per escape: at most two hex digits, so "\x41BC" is "ABC" rather than
            // a value too large for a byte.
            int value = 0;
            int digits = 0;
            while (digits < 2 && i < text.size() && HexValue(text[i]) >= 0) {
              value = value * 16 + HexValue(text[i++]);
              ++digits;
            }
            if (digits == 0) return false;
            out += static_cast<char>(value);
            break;
          }
          default: {
            if (!IsOctalDigit(escape)) return false;
            int value = escape - '0';
            for (int digits = 1; digits < 3 && i < text.size() && IsOctalDigit(text[i]); ++digits)
              value = value * 8 + (text[i++] - '0');
            // Three octal digits can exceed a byte: \377 gives 255 and is kept, \400 goes 4, 32,
            // 256 and is refused.
            if (value > 0xFF) return false;
            out += static_cast<char>(value);
            break;
          }
        }
      }
    }
    if (!closed) return false;
    while (i < text.size() && IsBlank(text[i])) ++i;
  }
  return true;
}

// Runs of separators, and separators at either end, yield no empty words. With `comma_separates`,
// "fuzzy, c-format" gives "fuzzy" and "c-format"; without it a comma stays part of its word.
std::vector<std::string> SplitWords(std::string_view text, bool comma_separates) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (IsBlank(c) || (comma_separates && c == ',')) {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has unspecified content, so it must be emptied before the next word is
      // collected.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Collects one entry at a time. An entry is complete once it has a translation, and is
// ended by the next entry's first line, a blank line or the end of the text.
class PoParser {
 public:
  explicit PoParser(PoFile& file) : file_(file) {}

  void Line(std::string_view line) {
    const std::string_view content = TrimBlanks(line);
    if (content.empty()) {
      // Without a translation the entry stays open across a blank line, so comments set apart from
      // their msgid, or a msgid set apart from its msgstr, still end up in one entry.
      if (broken_ || has_translation_) EndEntry();
    } else if (content.starts_with("#~")) {
      // An obsolete entry, with whatever comments preceded it.
      EndEntry();
    } else if (content.front() == '#') {
      // Comments precede the keywords of their entry, so one that follows a keyword starts the
      // next entry. Consecutive comment lines before the first keyword accumulate.
      if (broken_ || has_translation_ || has_keyword_) EndEntry();
      Comment(content);
    } else if (content.front() == '"') {
      if (broken_) return;
      // `target_` is null until a keyword has been read, so a quoted line with no keyword before
      // it breaks the entry.
      if (target_ == nullptr || !AppendStringLiterals(content, *target_)) Break();
    } else {
      Keyword(content);
    }
  }

  // The last entry has no following line to close it, so without this call it would be lost.
  void EndOfText() { EndEntry(); }

 private:
  void Comment(std::string_view content) {
    if (content.starts_with("#:")) {
      for (std::string& word : SplitWords(content.substr(2), false))
        entry_.references.push_back(std::move(word));
    } else if (content.starts_with("#,")) {
      for (std::string& word : SplitWords(content.substr(2), true))
        entry_.flags.push_back(std::move(word));
    }
    // Translator ("# "), extracted ("#.") and previous-msgid ("#|") comments carry nothing
    // the program uses.
  }

  void Keyword(std::string_view content) {
    std::size_t name_end = 0;
    // Stopping at a quote as well as a blank lets `msgid"a"` be read as the name msgid and the
    // value "a".
    while (name_end < content.size() && !IsBlank(content[name_end]) && content[name_end] != '"')
      ++name_end;
    const std::string_view name = content.substr(0, name_end);
    const std::string_view value = content.substr(name_end);

    if (name == "msgctxt" || name == "msgid") {
      // A msgid right after its msgctxt continues the same entry. A second msgid finds
      // `has_original_` set and so begins a new one.
      const bool context_awaits_original = name == "msgid" && entry_.context && !has_original_;
      if (broken_ || has_translation_ || (has_keyword_ && !context_awaits_original)) EndEntry();
      has_keyword_ = true;
      if (name == "msgctxt") {
        entry_.context.emplace();
        Read(value, *entry_.context);
      } else {
        // A separate flag is needed because a msgid may be empty, so the text itself cannot show
        // whether one was read.
        has_original_ = true;
        Read(value, entry_.original);
      }
      return;
    }
    if (broken_) return;
    if (!has_original_) return Break();
    if (name == "msgid_plural") {
      if (entry_.original_plural || has_translation_) return Break();
      entry_.original_plural.emplace();
      Read(value, *entry_.original_plural);
    } else if (name == "msgstr") {
      if (has_translation_ || entry_.original_plural) return Break();
      NextTranslation(value);
    } else if (std::optional<std::size_t> form = PluralFormIndex(name)) {
      // Plural forms must come in order; this also keeps a huge index from sizing anything.
      if (!entry_.original_plural || *form != entry_.translations.size() ||
          (has_translation_ && !plural_translations_))
        return Break();
      // msgstr[0] gets here while `translations` is empty and msgstr[1] when it holds one text; a
      // skipped or repeated index has already broken the entry.
      plural_translations_ = true;
      NextTranslation(value);
    } else {
      Break();
    }
  }

  static std::optional<std::size_t> PluralFormIndex(std::string_view name) {
    constexpr std::string_view kPrefix = "msgstr[";
    if (!name.starts_with(kPrefix) || !name.ends_with("]")) return std::nullopt;
    // The prefix and the closing bracket together guarantee at least 8 characters, so the length
    // cannot wrap below zero. For "msgstr[12]" it is 10 - 7 - 1 = 2, giving "12".
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 1);
    // Six digits stop at 999999, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    std::size_t index = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index;
  }

  void NextTranslation(std::string_view value) {
    has_translation_ = true;
    // Growing the vector may move its strings and leave `target_` dangling; Read points it at the
    // new string, or Break clears it, before another line is handled.
    entry_.translations.emplace_back();
    Read(value, entry_.translations.back());
  }

  // On success the field also becomes the target of continuation lines, which is how `msgid ""`
  // followed by quoted lines builds up one text.
  void Read(std::string_view value, std::string& field) {
    if (AppendStringLiterals(value, field)) {
      target_ = &field;
    } else {
      Break();
    }
  }

  // The entry stays broken until EndEntry resets it. Until then other keywords and quoted lines
  // are skipped; a blank line, a comment, msgctxt or msgid ends it.
  void Break() {
    broken_ = true;
    target_ = nullptr;
  }

  void EndEntry() {
    const bool is_header = entry_.original.empty() && entry_.references.empty();
    // Validity is judged on the finished text because one character may be spread over several
    // escapes: "\303\251" is two bytes that are valid only together.
    const bool translations_valid =
        std::all_of(entry_.translations.begin(), entry_.translations.end(),
                    [](const std::string& text) { return IsValidUtf8(text); });
    // An entry without a translation is dropped here, so calling this when nothing or only
    // comments were collected adds nothing.
    if (!broken_ && has_translation_ && !is_header && translations_valid)
      file_.entries.push_back(std::move(entry_));
    entry_ = PoEntry();
    // The pointer may still refer to a string of the entry just moved into `file_`; left set, a
    // stray quoted line would append to that finished entry.
    target_ = nullptr;
    has_keyword_ = has_original_ = has_translation_ = plural_translations_ = broken_ = false;
  }

  PoFile& file_;
  PoEntry entry_;
  std::string* target_ = nullptr;  // where a continuation line's text goes
  bool has_keyword_ = false;
  bool has_original_ = false;
  bool has_translation_ = false;
  bool plural_translations_ = false;
  bool broken_ = false;
};

// Usability is tested first, which makes front() valid and lets a fuzzy entry be passed over in
// favour of a later usable one that also matches.
template <typename Matches>
std::optional<std::string_view> FirstUsableTranslation(const PoFile& po, Matches matches) {
  for (const PoEntry& entry : po.entries) {
    if (entry.IsUsable() && matches(entry)) return entry.translations.front();
  }
  return std::nullopt;
}

}  // namespace

bool PoEntry::HasFlag(std::string_view flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

bool PoEntry::IsUsable() const {
  // The size test must come before front(), which is undefined on an empty vector.
  return !context && !original_plural && translations.size() == 1 &&
         !translations.front().empty() && !HasFlag("fuzzy") && !HasFlag("badformat");
}

PoFile ParsePo(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  PoFile file;
  PoParser parser(file);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // TrimBlanks does not remove a carriage return, so an otherwise blank CR LF line would be
    // taken for an unknown keyword.
    if (line.ends_with('\r')) line.remove_suffix(1);
    parser.Line(line);
    // The last line may lack a line feed. npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  parser.EndOfText();
  return file;
}

std::optional<std::string_view> FindPoTranslationByReference(const PoFile& po,
                                                             std::string_view reference) {
  return FirstUsableTranslation(po, [reference](const PoEntry& entry) {
    return std::any_of(entry.references.begin(), entry.references.end(),
                       [reference](const std::string& candidate) {
                         return EqualIgnoringAsciiCase(candidate, reference);
                       });
  });
}

std::optional<std::string_view> FindPoTranslationByOriginal(const PoFile& po,
                                                            std::string_view original) {
  // An empty msgid identifies nothing; kept entries with one are known by reference only.
  if (original.empty()) return std::nullopt;
  return FirstUsableTranslation(
      po, [original](const PoEntry& entry) { return entry.original == original; });
}

std::string CatalogueReference(std::string_view module, std::string_view identifier) {
  std::string reference(module);
  reference += '.';
  reference += identifier;
  return reference;
}

void ApplyPoTranslations(const PoFile& po, std::string_view module,
                         std::span<const TranslatableText> catalogue) {
  for (const TranslatableText& text : catalogue) {
    if (text.current == nullptr) continue;
    // The qualified name is a temporary, but the returned view points into `po`, so it stays valid
    // after this statement.
    std::optional<std::string_view> translation =
        FindPoTranslationByReference(po, CatalogueReference(module, text.identifier));
    if (!translation) translation = FindPoTranslationByOriginal(po, text.default_text);
    SetCurrentText(text, translation);
  }
}
