// Reads arrays of code words out of pasted source text: tokens first (comments kept for the
// labels), then every bracketed list matched with its closing bracket and kept when it holds
// only numbers.
#include "core/tables/pasted_array.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <limits>

#include "core/base/ascii_text.h"
#include "core/base/message_text.h"

namespace {

// kBytes is a Python bytes literal (b'\x3F\x06'), which MicroPython drivers keep their
// tables in.
enum class TokenKind { kNumber, kString, kBytes, kWord, kPunctuation, kComment };

struct Token {
  TokenKind kind;
  std::string_view text;  // a comment's or string's body, without its marks
  std::string_view written;
  int line;
};

bool IsWordStart(char c) { return g_ascii_isalpha(c) || c == '_'; }
bool IsWordPart(char c) { return g_ascii_isalnum(c) || c == '_'; }

std::string LineText(int line) { return "line " + std::to_string(line); }

// An entry as messages show it: escaped as every quoted text is, and cut shorter, as no number
// a display needs is longer.
std::string ShownText(std::string_view written) {
  constexpr std::size_t kLongest = 24;
  return Escaped(written, kLongest);
}

// Splits `text` into tokens; a one-line problem when a comment or string does not end.
std::vector<Token> Tokens(std::string_view text, std::string& problem) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t at = 0;
  const auto until = [&](std::size_t end) {
    for (std::size_t i = at; i < end; ++i) line += text[i] == '\n' ? 1 : 0;
    at = end;
  };
  while (at < text.size()) {
    const char c = text[at];
    const std::string_view rest = text.substr(at);
    if (c == '\n') {
      ++line;
      ++at;
    } else if (IsBlankOrControl(c)) {
      ++at;
    } else if (rest.starts_with("//") || c == '#') {
      // A line comment; C's preprocessor lines go the same way, as nothing in them is a word.
      const std::size_t end = std::min(text.find('\n', at), text.size());
      const std::size_t body = at + (c == '#' ? 1 : 2);
      tokens.push_back(
          {TokenKind::kComment, text.substr(body, end - body), text.substr(at, end - at), line});
      at = end;
    } else if (rest.starts_with("/*")) {
      const std::size_t end = text.find("*/", at + 2);
      if (end == std::string_view::npos) {
        problem = "the comment opened on " + LineText(line) + " never ends";
        return {};
      }
      tokens.push_back({TokenKind::kComment, text.substr(at + 2, end - at - 2),
                        text.substr(at, end + 2 - at), line});
      until(end + 2);
    } else if (rest.starts_with("\"\"\"") || rest.starts_with("'''")) {
      // Python's long strings span lines: docstrings, ASCII drawings of the segments.
      const std::size_t end = text.find(rest.substr(0, 3), at + 3);
      if (end == std::string_view::npos) {
        problem = "the string opened on " + LineText(line) + " never ends";
        return {};
      }
      tokens.push_back({TokenKind::kString, text.substr(at + 3, end - at - 3),
                        text.substr(at, end + 3 - at), line});
      until(end + 3);
    } else if (c == '"' || c == '\'') {
      std::size_t end = at + 1;
      while (end < text.size() && text[end] != c && text[end] != '\n')
        end += text[end] == '\\' ? 2 : 1;
      if (end >= text.size() || text[end] != c) {
        problem = "the string opened on " + LineText(line) + " never ends";
        return {};
      }
      const bool bytes = !tokens.empty() && tokens.back().kind == TokenKind::kWord &&
                         (tokens.back().text == "b" || tokens.back().text == "B") &&
                         tokens.back().written.data() + 1 == text.data() + at;
      if (bytes) tokens.pop_back();
      tokens.push_back({bytes ? TokenKind::kBytes : TokenKind::kString,
                        text.substr(at + 1, end - at - 1), text.substr(at, end + 1 - at), line});
      at = end + 1;
    } else if (g_ascii_isdigit(c) || IsWordStart(c)) {
      std::size_t end = at + 1;
      while (end < text.size() && (IsWordPart(text[end]) || text[end] == '.')) ++end;
      const std::string_view word = text.substr(at, end - at);
      tokens.push_back(
          {g_ascii_isdigit(c) ? TokenKind::kNumber : TokenKind::kWord, word, word, line});
      at = end;
    } else {
      tokens.push_back({TokenKind::kPunctuation, rest.substr(0, 1), rest.substr(0, 1), line});
      ++at;
    }
  }
  return tokens;
}

// The value of a number as C, C++, Arduino, Python or JSON writes it: 0x, 0b, 0o, C's leading
// 0 for octal, decimal, with C's u and l suffixes; nothing for anything else.
std::optional<uint64_t> NumberValue(std::string_view text) {
  text = TrimmedOfBlanksAndControls(text);
  while (!text.empty() &&
         (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
    text.remove_suffix(1);
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
    base = 2;
    text.remove_prefix(2);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'o' || text[1] == 'O')) {
    base = 8;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == 'B') {
    // Arduino's binary constants, B0 to B11111111.
    if (text.size() > 9) return std::nullopt;
    base = 2;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0') {
    base = 8;
  }
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  bool too_wide = false;
  for (char c : text) {
    const int digit = g_ascii_xdigit_value(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / base) too_wide = true;
    value = value * base + static_cast<unsigned>(digit);
  }
  return too_wide ? std::numeric_limits<uint64_t>::max() : value;
}

bool IsArduinoBinary(std::string_view word) {
  return word.size() > 1 && word.size() <= 9 && word[0] == 'B' &&
         word.find_first_not_of("01", 1) == std::string_view::npos;
}

// A token that stands for a number in a list: a number, a B-literal, a string that holds one.
std::optional<uint64_t> ValueOf(const Token& token) {
  switch (token.kind) {
    case TokenKind::kNumber: return NumberValue(token.text);
    case TokenKind::kWord:
      return IsArduinoBinary(token.text) ? NumberValue(token.text) : std::nullopt;
    case TokenKind::kString: return NumberValue(token.text);
    default: return std::nullopt;
  }
}

bool IsPunctuation(const Token& token, char c) {
  return token.kind == TokenKind::kPunctuation && token.text[0] == c;
}

int DeclaredBits(std::string_view word) {
  struct TypeWidth {
    std::string_view name;
    int bits;
  };
  static constexpr TypeWidth kTypes[] = {{"uint8_t", 8},
                                         {"int8_t", 8},
                                         {"byte", 8},
                                         {"char", 8},
                                         {"uint8", 8},
                                         {"u8", 8},
                                         {"uint16_t", 16},
                                         {"int16_t", 16},
                                         {"word", 16},
                                         {"short", 16},
                                         {"uint16", 16},
                                         {"u16", 16},
                                         {"uint32_t", 32},
                                         {"int32_t", 32},
                                         {"long", 32},
                                         {"uint32", 32},
                                         {"u32", 32},
                                         {"uint_least8_t", 8},
                                         {"uint_least16_t", 16},
                                         {"uint_least32_t", 32}};
  for (const TypeWidth& type : kTypes) {
    if (type.name == word) return type.bits;
  }
  return 0;
}

// The first character quoted on its own in `text` ('A' or "A"), or nothing.
std::optional<char32_t> FirstQuotedCharacter(std::string_view text) {
  for (std::size_t at = text.find_first_of("'\""); at != std::string_view::npos;
       at = text.find_first_of("'\"", at + 1)) {
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view quoted = text.substr(at, end + 1 - at);
    if (quoted.size() >= 3 && quoted.size() <= 6) {
      if (const std::optional<char32_t> named = CharacterNamed(quoted)) return named;
    }
  }
  return std::nullopt;
}

// One bracket that is open while the tokens are read.
struct OpenBracket {
  std::size_t token;  // index of the opening token
  char close;         // the bracket that closes it
  bool list;          // a list (not a C subscript)
  std::string name;
  int declared_bits = 0;
  int children = 0;  // lists opened inside it
};

class ArrayReader {
 public:
  explicit ArrayReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  PastedArrays Read() {
    PastedArrays read;
    std::vector<OpenBracket> open;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      const Token& token = tokens_[i];
      if (token.kind == TokenKind::kBytes) {
        if (std::optional<PastedArray> array = BytesAt(i)) read.arrays.push_back(std::move(*array));
        continue;
      }
      if (token.kind != TokenKind::kPunctuation) continue;
      const char c = token.text[0];
      if (c == '{' || c == '[') {
        OpenBracket bracket{i, c == '{' ? '}' : ']', c == '{' || !IsSubscript(i), {}, 0, 0};
        if (bracket.list) {
          NameOf(i, bracket);
          if (bracket.name.empty() && !open.empty() && open.back().list) {
            OpenBracket& parent = open.back();
            bracket.name = parent.name.empty()
                               ? std::string()
                               : parent.name + "[" + std::to_string(parent.children) + "]";
            bracket.declared_bits = parent.declared_bits;
          }
          if (!open.empty()) ++open.back().children;
        }
        open.push_back(std::move(bracket));
      } else if (c == '}' || c == ']') {
        if (open.empty()) {
          read.problem = LineText(token.line) + ": \"" + std::string(1, c) + "\" closes nothing";
          return read;
        }
        const OpenBracket bracket = open.back();
        open.pop_back();
        if (bracket.close != c) {
          read.problem = LineText(token.line) + ": \"" + std::string(1, c) + "\" closes the \"" +
                         std::string(tokens_[bracket.token].text) + "\" of " +
                         LineText(tokens_[bracket.token].line);
          return read;
        }
        if (!bracket.list) continue;
        closing_.push_back(i);
        std::string problem;
        std::optional<PastedArray> array = ListAt(bracket, i, problem);
        if (!problem.empty()) {
          read.problem = problem;
          return read;
        }
        if (array) read.arrays.push_back(std::move(*array));
      }
    }
    if (!open.empty()) {
      const Token& opening = tokens_[open.back().token];
      read.problem = "the \"" + std::string(opening.text) + "\" opened on " +
                     LineText(opening.line) + " is never closed";
      return read;
    }
    if (closing_.empty()) {
      std::string problem;
      std::optional<PastedArray> plain = PlainList(problem);
      if (!problem.empty()) read.problem = problem;
      if (plain) read.arrays.push_back(std::move(*plain));
    }
    std::sort(read.arrays.begin(), read.arrays.end(),
              [](const PastedArray& a, const PastedArray& b) { return a.line < b.line; });
    return read;
  }

 private:
  // The previous token that is no comment, or nothing.
  std::optional<std::size_t> Before(std::size_t i) const {
    while (i > 0) {
      --i;
      if (tokens_[i].kind != TokenKind::kComment) return i;
    }
    return std::nullopt;
  }

  // "[" after a name or a closing bracket indexes or sizes (name[16], a[2][8]); else it opens a
  // list.
  bool IsSubscript(std::size_t i) const {
    const std::optional<std::size_t> before = Before(i);
    if (!before) return false;
    const Token& token = tokens_[*before];
    if (token.kind == TokenKind::kWord) return !IsArduinoBinary(token.text);
    return IsPunctuation(token, ')') ||
           (IsPunctuation(token, ']') &&
            std::find(closing_.begin(), closing_.end(), *before) == closing_.end());
  }

  // The name a declaration, an assignment or a key gives the list opened at `i`, and its
  // declared element type.
  void NameOf(std::size_t i, OpenBracket& bracket) const {
    const std::optional<std::size_t> before = Before(i);
    if (!before) return;
    const Token& token = tokens_[*before];
    if (IsPunctuation(token, ':')) {
      // A key of a JSON object or a Python dictionary.
      const std::optional<std::size_t> key = Before(*before);
      if (key &&
          (tokens_[*key].kind == TokenKind::kString || tokens_[*key].kind == TokenKind::kWord))
        bracket.name = std::string(tokens_[*key].text);
      return;
    }
    if (!IsPunctuation(token, '=')) return;
    // Back over the declaration: type words, the name, its sizes; up to the end of the last
    // statement or list.
    std::vector<std::size_t> words;
    for (std::optional<std::size_t> at = Before(*before); at; at = Before(*at)) {
      const Token& part = tokens_[*at];
      // A declaration stands on one line; what stands above is another statement.
      if (part.line != token.line) break;
      const bool closes_list = std::find(closing_.begin(), closing_.end(), *at) != closing_.end();
      if (closes_list) break;
      if (part.kind == TokenKind::kWord) {
        words.push_back(*at);
        bracket.declared_bits = std::max(bracket.declared_bits, DeclaredBits(part.text));
      } else if (part.kind != TokenKind::kNumber && !IsPunctuation(part, '[') &&
                 !IsPunctuation(part, ']') && !IsPunctuation(part, '*')) {
        break;
      }
    }
    if (words.empty()) return;
    // The declared name is the word that takes the sizes; else the last word, as in Python.
    std::size_t name = words.front();
    for (auto word = words.rbegin(); word != words.rend(); ++word) {
      if (*word + 1 < tokens_.size() && IsPunctuation(tokens_[*word + 1], '[')) {
        name = *word;
        break;
      }
    }
    bracket.name = std::string(tokens_[name].text);
    // "unsigned char" and "unsigned int" say their width with the second word.
    if (DeclaredBits(bracket.name) != 0 && name == words.front()) bracket.name.clear();
  }

  // A bytes literal written as \x escapes only, as an array of its bytes, named as a list
  // would be: NAME = bytearray(b'...'), NAME = b'...'.
  std::optional<PastedArray> BytesAt(std::size_t i) const {
    const std::string_view body = tokens_[i].text;
    if (body.empty() || body.size() % 4 != 0) return std::nullopt;
    PastedArray array;
    array.line = tokens_[i].line;
    array.declared_bits = 8;
    for (std::size_t at = 0; at < body.size(); at += 4) {
      const std::string_view escape = body.substr(at, 4);
      if (escape[0] != '\\' || (escape[1] != 'x' && escape[1] != 'X')) return std::nullopt;
      const std::optional<uint64_t> value = NumberValue("0x" + std::string(escape.substr(2)));
      if (!value) return std::nullopt;
      array.entries.push_back({*value, std::string(escape), array.line, std::nullopt});
    }
    std::size_t anchor = i;
    const std::optional<std::size_t> open = Before(i);
    if (open && IsPunctuation(tokens_[*open], '(')) {
      const std::optional<std::size_t> call = Before(*open);
      if (call && (tokens_[*call].text == "bytearray" || tokens_[*call].text == "bytes"))
        anchor = *call;
    }
    OpenBracket named{anchor, ')', true, {}, 0, 0};
    NameOf(anchor, named);
    array.name = named.name;
    return array;
  }

  // The list between the bracket and `close` as an array, when it holds only numbers; a
  // problem when it holds something that looks like a number and is none.
  std::optional<PastedArray> ListAt(const OpenBracket& bracket, std::size_t close,
                                    std::string& problem) const {
    PastedArray array;
    array.name = bracket.name;
    array.line = tokens_[bracket.token].line;
    array.declared_bits = bracket.declared_bits;
    std::vector<std::size_t> comments, entry_tokens;
    const std::optional<std::string> invalid =
        Entries(bracket.token + 1, close, array, comments, entry_tokens);
    if (!invalid) {
      if (array.entries.empty()) return std::nullopt;
      // A comment after the closing bracket on its line names the last row too.
      for (std::size_t j = close + 1; j < tokens_.size() && tokens_[j].line == tokens_[close].line;
           ++j) {
        if (tokens_[j].kind == TokenKind::kComment) {
          comments.push_back(j);
        } else if (!IsPunctuation(tokens_[j], ';') && !IsPunctuation(tokens_[j], ',')) {
          break;
        }
      }
      Label(array, comments, entry_tokens);
      return array;
    }
    if (invalid->empty()) {
      // An object whose keys are single characters and values numbers: a table keyed by
      // character, as tavik-font's own JSON writes it.
      return KeyedTable(bracket, close);
    }
    problem = *invalid;
    return std::nullopt;
  }

  // The entries of the tokens [first, end) into `array` and the indexes of its comments; an
  // empty text when they are not a list of numbers, a problem when a number is malformed.
  std::optional<std::string> Entries(std::size_t first, std::size_t end, PastedArray& array,
                                     std::vector<std::size_t>& comments,
                                     std::vector<std::size_t>& entry_tokens) const {
    std::optional<std::string> malformed;
    for (std::size_t i = first; i < end; ++i) {
      const Token& token = tokens_[i];
      if (token.kind == TokenKind::kComment) {
        comments.push_back(i);
        continue;
      }
      if (IsPunctuation(token, ',')) continue;
      const std::optional<uint64_t> value = ValueOf(token);
      if (!value) {
        // A malformed number among numbers is the user's typo; anything else means this is no
        // table of words.
        const bool number_like = token.kind == TokenKind::kNumber;
        if (!number_like) return std::string();
        if (!malformed)
          malformed = LineText(token.line) + ": \"" + ShownText(token.written) + "\" is no number";
        continue;
      }
      array.entries.push_back({*value, ShownText(token.written), token.line, std::nullopt});
      entry_tokens.push_back(i);
    }
    return malformed;
  }

  std::optional<PastedArray> KeyedTable(const OpenBracket& bracket, std::size_t close) const {
    PastedArray array;
    array.name = bracket.name;
    array.line = tokens_[bracket.token].line;
    std::size_t i = bracket.token + 1;
    const auto next = [&]() -> const Token* {
      while (i < close && tokens_[i].kind == TokenKind::kComment) ++i;
      return i < close ? &tokens_[i++] : nullptr;
    };
    for (const Token* key = next(); key != nullptr; key = next()) {
      const Token* colon = next();
      const Token* value = next();
      if (key->kind != TokenKind::kString || colon == nullptr || !IsPunctuation(*colon, ':') ||
          value == nullptr)
        return std::nullopt;
      const std::optional<uint64_t> number = ValueOf(*value);
      const std::optional<char32_t> character = CharacterFromKey(key->text);
      if (!number || !character) return std::nullopt;
      array.entries.push_back({*number, ShownText(value->written), value->line, character});
      const Token* comma = next();
      if (comma != nullptr && !IsPunctuation(*comma, ',')) return std::nullopt;
    }
    if (array.entries.empty()) return std::nullopt;
    return array;
  }

  // A JSON key holding one character, with JSON's escapes of a quote and a backslash.
  static std::optional<char32_t> CharacterFromKey(std::string_view key) {
    if (key == "\\\"") return U'"';
    if (key == "\\\\") return U'\\';
    if (key == "\\/") return U'/';
    if (key.starts_with("\\u") && key.size() == 6) {
      return CharacterNamed("U+" + std::string(key.substr(2)));
    }
    const gchar* end = nullptr;
    if (key.empty() || !g_utf8_validate(key.data(), static_cast<gssize>(key.size()), &end))
      return std::nullopt;
    if (g_utf8_strlen(key.data(), static_cast<gssize>(key.size())) != 1) return std::nullopt;
    return static_cast<char32_t>(g_utf8_get_char(key.data()));
  }

  // A text with no brackets that holds only numbers, blanks and commas: one list.
  std::optional<PastedArray> PlainList(std::string& problem) const {
    PastedArray array;
    array.line = tokens_.empty() ? 1 : tokens_.front().line;
    std::vector<std::size_t> comments, entry_tokens;
    const std::optional<std::string> invalid =
        Entries(0, tokens_.size(), array, comments, entry_tokens);
    if (invalid) {
      if (!invalid->empty()) problem = *invalid;
      return std::nullopt;
    }
    if (array.entries.empty()) return std::nullopt;
    Label(array, comments, entry_tokens);
    return array;
  }

  // Labels the entries from the comments among them; `entry_tokens` says where each entry
  // stands.
  void Label(PastedArray& array, const std::vector<std::size_t>& comments,
             const std::vector<std::size_t>& entry_tokens) const {
    if (comments.empty()) return;
    const bool before_style = comments.front() < entry_tokens.front() &&
                              CharacterNamed(tokens_[comments.front()].text).has_value();
    std::size_t next_entry = 0;
    std::size_t after_last_comment = 0;  // the first entry after the previous comment
    for (std::size_t comment : comments) {
      while (next_entry < entry_tokens.size() && entry_tokens[next_entry] < comment) ++next_entry;
      const Token& token = tokens_[comment];
      if (before_style) {
        const std::optional<char32_t> named = CharacterNamed(token.text);
        if (named && next_entry < array.entries.size()) array.entries[next_entry].label = named;
        continue;
      }
      // The entries on the comment's line since the previous comment, one name each.
      std::vector<std::size_t> row;
      for (std::size_t e = after_last_comment; e < next_entry; ++e) {
        if (array.entries[e].line == token.line) row.push_back(e);
      }
      after_last_comment = next_entry;
      std::vector<std::string_view> words;
      std::string_view text = token.text;
      if (row.size() == 1) {
        words.push_back(text);
      } else {
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t start = text.find_first_not_of(" \t\r", at);
          if (start == std::string_view::npos) break;
          const std::size_t end = std::min(text.find_first_of(" \t\r", start), text.size());
          words.push_back(text.substr(start, end - start));
          at = end;
        }
      }
      if (words.size() != row.size()) continue;
      for (std::size_t k = 0; k < row.size(); ++k) {
        std::optional<char32_t> named = CharacterNamed(words[k]);
        // A longer comment on one entry names its character between quotes: // 65 'A'.
        if (!named && row.size() == 1) named = FirstQuotedCharacter(words[k]);
        if (named) array.entries[row[k]].label = named;
      }
    }
  }

  std::vector<Token> tokens_;
  std::vector<std::size_t> closing_;  // the closing tokens of the lists read so far
};

// tavik-font's own hex listing, one word and the character it draws on each line ("0x3F 0",
// "0x00 space"). It has no brackets and no comment marks, so the token reader would take its
// characters for numbers ("0") or comments ("#"); only a text whose every line has that shape,
// the word with 0x in front, is read as one.
std::optional<PastedArray> HexListing(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  PastedArray array;
  int line = 0;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view row = TrimmedOfBlanksAndControls(text.substr(at, end - at));
    ++line;
    at = end + 1;
    if (row.empty()) continue;
    const std::size_t gap = row.find_first_of(" \t");
    if (gap == std::string_view::npos) return std::nullopt;
    const std::string_view word = row.substr(0, gap);
    if (!StartsWithIgnoringAsciiCase(word, "0x")) return std::nullopt;
    const std::optional<uint64_t> value = NumberValue(word);
    const std::optional<char32_t> character = CharacterNamed(row.substr(gap));
    if (!value || !character) return std::nullopt;
    array.entries.push_back({*value, ShownText(word), line, character});
  }
  if (array.entries.empty()) return std::nullopt;
  array.line = array.entries.front().line;
  return array;
}

}  // namespace

std::optional<char32_t> CharacterNamed(std::string_view name) {
  name = TrimmedOfBlanksAndControls(name);
  if (name.size() >= 3 && (name.front() == '\'' || name.front() == '"') &&
      name.back() == name.front()) {
    name = name.substr(1, name.size() - 2);
    if (name == " ") return U' ';
    if (name == "\\\\") return U'\\';
    if (name == "\\'") return U'\'';
    if (name == "\\\"") return U'"';
  }
  if (name.empty()) return std::nullopt;
  if (EqualIgnoringAsciiCase(name, "space")) return U' ';
  if (EqualIgnoringAsciiCase(name, "backslash")) return U'\\';
  if (name.size() > 2 && (name[0] == 'U' || name[0] == 'u') && name[1] == '+' && name.size() <= 8 &&
      name.substr(2).find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos) {
    const uint64_t code = NumberValue("0x" + std::string(name.substr(2))).value_or(0x110000);
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(code);
  }
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr) ||
      g_utf8_strlen(name.data(), static_cast<gssize>(name.size())) != 1)
    return std::nullopt;
  const char32_t character = g_utf8_get_char(name.data());
  if (!g_unichar_isgraph(character)) return std::nullopt;
  return character;
}

PastedArrays ReadPastedArrays(std::string_view text) {
  PastedArrays read;
  if (std::optional<PastedArray> listing = HexListing(text)) {
    read.arrays.push_back(std::move(*listing));
    return read;
  }
  std::vector<Token> tokens = Tokens(text, read.problem);
  if (!read.problem.empty()) return read;
  return ArrayReader(std::move(tokens)).Read();
}

std::string EntryPosition(const PastedArray& array, std::size_t index) {
  return "the entry at index " + std::to_string(index) + " (line " +
         std::to_string(array.entries[index].line) + ")";
}

std::string ArrayTitle(const PastedArray& array) {
  if (array.name.empty()) return "the array on line " + std::to_string(array.line);
  return Quoted(array.name);
}
