// Fonts and text colours on GTK 3: rules of the program's style sheet, chosen by widget name
// and style class.
#include "platform/text_style.h"

#include <cstdio>
#include <string>

#include "platform/gtk3/style_sheet.h"

namespace {

constexpr char kColourProviderKey[] = "tavik-text-colour";
constexpr char kWindowBackgroundClass[] = "tavik-window-background";

// The colour as a style sheet names it.
std::string StyleColour(TColor color) {
  // The theme's own name, so that a change of theme is followed.
  if (color == clHighlight) return "@theme_selected_bg_color";
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return hex;
}

}  // namespace

void ApplyTextColor(GtkWidget* widget, TColor color) {
  // A sheet of the widget's own: changing it restyles this widget alone. Changing the
  // program's shared sheet would restyle and lay out every window, under the pointer of a
  // user who is just pressing on the label whose colour follows the pointer.
  auto* provider =
      static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(widget), kColourProviderKey));
  if (provider == nullptr) {
    if (color == clDefault) return;
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_USER + 1);
    g_object_set_data_full(G_OBJECT(widget), kColourProviderKey, provider, g_object_unref);
  }
  // Only while enabled: a disabled control keeps the theme's greyed look.
  const std::string rule =
      color == clDefault ? "" : "*:not(:disabled) { color: " + StyleColour(color) + "; }\n";
  gtk_css_provider_load_from_data(provider, rule.c_str(), -1, nullptr);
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
