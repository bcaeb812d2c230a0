// Colours and cursors of the toolkit.
#include "platform/toolkit_graphics.h"

#include <string>
#include <vector>

#include "core/base/glib_ownership.h"

namespace {

// Marks a widget whose text colour was changed, so that going back to the default colour costs
// nothing for the many widgets that never had another.
constexpr char kColouredKey[] = "tavik-text-coloured";

// A text as a double-quoted string of the toolkit's resource language.
std::string RcString(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

GdkColor ToGdkColor(TColor color) {
  GdkColor result{};
  result.red = static_cast<guint16>((color & 0xFF) * 257);
  result.green = static_cast<guint16>(((color >> 8) & 0xFF) * 257);
  result.blue = static_cast<guint16>(((color >> 16) & 0xFF) * 257);
  return result;
}

}  // namespace

void ApplyTextColor(GtkWidget* widget, TColor color) {
  const GtkStateType states[] = {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE};
  if (color == clDefault) {
    if (g_object_get_data(G_OBJECT(widget), kColouredKey) == nullptr) return;
    g_object_set_data(G_OBJECT(widget), kColouredKey, nullptr);
    for (GtkStateType state : states) gtk_widget_modify_fg(widget, state, nullptr);
    return;
  }
  g_object_set_data(G_OBJECT(widget), kColouredKey, GINT_TO_POINTER(1));
  GdkColor gdk_color;
  if (color == clHighlight) {
    // The desktop's highlight colour is the theme's background of selected items.
    GtkStyle* style = gtk_widget_get_style(widget);
    gdk_color = style != nullptr ? style->bg[GTK_STATE_SELECTED] : ToGdkColor(0xC07040);
  } else {
    gdk_color = ToGdkColor(color);
  }
  for (GtkStateType state : states) gtk_widget_modify_fg(widget, state, &gdk_color);
}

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
  PangoFontDescription* description = pango_font_description_new();
  if (!font.family.empty()) pango_font_description_set_family(description, font.family.c_str());
  if (font.height_px > 0)
    pango_font_description_set_absolute_size(description, font.height_px * PANGO_SCALE);
  if (font.bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  const std::string font_name = TakeGText(pango_font_description_to_string(description));
  pango_font_description_free(description);
  std::string name = "tavik-font-" + std::to_string(fonts.size());
  // Highest priority, so that a theme's fonts for the widget's class cannot override it.
  const std::string rules = "style " + RcString(name) + " { font_name = " + RcString(font_name) +
                            " }\nwidget " + RcString("*." + name) + " style : highest " +
                            RcString(name) + "\n";
  gtk_rc_parse_string(rules.c_str());
  fonts.push_back({TFont{font.family, font.height_px, font.bold, clDefault}, std::move(name)});
  return fonts.back().name.c_str();
}

GdkCursor* ToolkitCursor(TCursor cursor) {
  if (cursor != crHandPoint) return nullptr;
  // One cursor for the whole run: the motion handler must not allocate.
  static GdkCursor* hand = gdk_cursor_new(GDK_HAND2);
  return hand;
}
