// What the toolkits' styling shares: the names of the fonts in use, and quoting texts in styles.
#include "platform/text_style.h"

#include <vector>

const char* SharedFontStyleName(const TFont& font) {
  if (font.family.empty() && font.height_px <= 0 && !font.bold) return nullptr;
  struct NamedFont {
    TFont font;
    std::string name;
  };
  // A handful of fonts for the whole run; each one's style is declared once, when first used.
  static std::vector<NamedFont> fonts;
  for (const NamedFont& named : fonts) {
    if (named.font.family == font.family && named.font.height_px == font.height_px &&
        named.font.bold == font.bold)
      return named.name.c_str();
  }
  std::string name = "tavik-font-" + std::to_string(fonts.size());
  DeclareFontStyle(name, font);
  fonts.push_back({TFont{font.family, font.height_px, font.bold, clDefault}, std::move(name)});
  return fonts.back().name.c_str();
}

std::string QuotedStyleText(std::string_view text) {
  // Resource files and style sheets escape quotes and backslashes alike.
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}
