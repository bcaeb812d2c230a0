// Fonts and text colours on GTK 3: rules of the program's style sheet, chosen by widget name
// and style class.
#include "platform/text_style.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gtk3/style_sheet.h"

namespace {

// The style class a widget's text colour came from, kept on the widget to take it off again.
constexpr char kColourClassKey[] = "tavik-text-colour-class";
constexpr char kWindowBackgroundClass[] = "tavik-window-background";

// The style class for a colour; its rule is added to the sheet when the class is first used.
const std::string& ColourClass(TColor color) {
  struct ColourRule {
    TColor color;
    std::string style_class;
  };
  static std::vector<ColourRule> rules;
  for (const ColourRule& rule : rules)
    if (rule.color == color) return rule.style_class;
  std::string value;
  std::string style_class;
  if (color == clHighlight) {
    value = "@theme_selected_bg_color";
    style_class = "tavik-text-highlight";
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    value = hex;
    style_class = std::string("tavik-text-") + (hex + 1);
  }
  // Only enabled widgets: a disabled control keeps the theme's greyed look.
  AddStyleRules("." + style_class + ":not(:disabled) { color: " + value + "; }\n");
  rules.push_back({color, std::move(style_class)});
  return rules.back().style_class;
}

}  // namespace

void ApplyTextColor(GtkWidget* widget, TColor color) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  if (const auto* previous =
          static_cast<const std::string*>(g_object_get_data(G_OBJECT(widget), kColourClassKey)))
    gtk_style_context_remove_class(context, previous->c_str());
  if (color == clDefault) {
    g_object_set_data(G_OBJECT(widget), kColourClassKey, nullptr);
    return;
  }
  const std::string& style_class = ColourClass(color);
  // The classes live for the whole run, so the widget may point at them.
  g_object_set_data(G_OBJECT(widget), kColourClassKey, const_cast<std::string*>(&style_class));
  gtk_style_context_add_class(context, style_class.c_str());
}

void DeclareFontStyle(const std::string& name, const TFont& font) {
  std::string rule = "#" + name + " {";
  if (!font.family.empty()) rule += " font-family: " + QuotedStyleText(font.family) + ";";
  if (font.height_px > 0) rule += " font-size: " + std::to_string(font.height_px) + "px;";
  rule += font.bold ? " font-weight: bold;" : " font-weight: normal;";
  AddStyleRules(rule + " }\n");
}

void ShowWindowBackground(GtkWidget* text_view, bool window_background) {
  static bool rule_added = false;
  if (!rule_added) {
    rule_added = true;
    // Nothing painted under the text: it shows whatever it sits on (a tab's page is not
    // always the window's colour), and follows a change of theme by itself.
    const std::string view = std::string("textview.") + kWindowBackgroundClass;
    AddStyleRules(view + ", " + view + " text { background-color: transparent; }\n");
  }
  GtkStyleContext* context = gtk_widget_get_style_context(text_view);
  if (window_background)
    gtk_style_context_add_class(context, kWindowBackgroundClass);
  else
    gtk_style_context_remove_class(context, kWindowBackgroundClass);
}
