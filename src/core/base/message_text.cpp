// Writes quoted texts and the names of a set of choices for messages and help.
#include "core/base/message_text.h"

#include <glib.h>

#include <utility>

namespace {

constexpr std::string_view kCutMark = "...";

std::string HexEscape(char prefix, unsigned value, int digits) {
  char code[8];
  g_snprintf(code, sizeof code, "\\%c%0*X", prefix, digits, value);
  return code;
}

// The escaped text and whether it was cut.
std::pair<std::string, bool> EscapedAndCut(std::string_view text, std::size_t most) {
  std::string escaped;
  std::size_t characters = 0;
  const char* p = text.data();
  const char* const end = text.data() + text.size();
  while (p < end) {
    if (characters == most) return {escaped, true};
    ++characters;
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      // Not UTF-8: the byte itself, which no terminal reads as a character of its own.
      escaped += HexEscape('x', static_cast<unsigned char>(*p), 2);
      ++p;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (IsControlCharacter(c)) {
      escaped += c < 0x80 ? HexEscape('x', c, 2) : HexEscape('u', c, 4);
    } else {
      escaped.append(p, next);
    }
    p = next;
  }
  return {escaped, false};
}

}  // namespace

std::string ChoiceSentence(std::span<const std::string_view> names, std::string_view last_joint) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      if (i + 1 < names.size()) {
        text += ", ";
      } else {
        text += ' ';
        text += last_joint;
        text += ' ';
      }
    }
    text += names[i];
  }
  return text;
}

std::string ChoiceBars(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += '|';
    text += names[i];
  }
  return text;
}

bool IsControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

std::string Escaped(std::string_view text, std::size_t most) {
  auto [escaped, cut] = EscapedAndCut(text, most);
  if (cut) escaped += kCutMark;
  return escaped;
}

// Appended piece by piece: a literal joined in front of a temporary string is misread by GCC 12
// at -O3 as an overlapping copy (-Wrestrict).
std::string Quoted(std::string_view text) {
  const auto [escaped, cut] = EscapedAndCut(text, kQuotedCharacters);
  std::string quoted = "\"";
  quoted += escaped;
  quoted += '"';
  if (cut) quoted += kCutMark;
  return quoted;
}
