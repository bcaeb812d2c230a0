// Fonts and text colours on GTK 2: resource-file styles and the widgets' modified colours.
#include "platform/text_style.h"

#include <string>
#include <vector>

#include "core/base/glib_ownership.h"

namespace {

// Marks a widget whose text colour was changed, so that going back to the default colour costs
// nothing for the many widgets that never had another.
constexpr char kColouredKey[] = "tavik-text-coloured";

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

void DeclareFontStyle(const std::string& name, const TFont& font) {
  PangoFontDescription* description = pango_font_description_new();
  if (!font.family.empty()) pango_font_description_set_family(description, font.family.c_str());
  if (font.height_px > 0)
    pango_font_description_set_absolute_size(description, font.height_px * PANGO_SCALE);
  if (font.bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  const std::string font_name = TakeGText(pango_font_description_to_string(description));
  pango_font_description_free(description);
  // Highest priority, so that a theme's fonts for the widget's class cannot override it.
  const std::string rules = "style " + QuotedStyleText(name) +
                            " { font_name = " + QuotedStyleText(font_name) + " }\nwidget " +
                            QuotedStyleText("*." + name) + " style : highest " +
                            QuotedStyleText(name) + "\n";
  gtk_rc_parse_string(rules.c_str());
}

namespace {

// Marks a text view that shows the window's background.
constexpr char kWindowBackgroundKey[] = "tavik-window-background";

void TakeWindowBackground(GtkWidget* text_view, GtkStyle*, gpointer) {
  GtkStyle* style = gtk_widget_get_style(text_view);
  // Changing the colour sets a new style, which calls here again: stop once it is right.
  if (style == nullptr ||
      gdk_color_equal(&style->base[GTK_STATE_NORMAL], &style->bg[GTK_STATE_NORMAL]))
    return;
  const GdkColor background = style->bg[GTK_STATE_NORMAL];
  gtk_widget_modify_base(text_view, GTK_STATE_NORMAL, &background);
}

}  // namespace

void ShowWindowBackground(GtkWidget* text_view, bool window_background) {
  const bool connected = g_object_get_data(G_OBJECT(text_view), kWindowBackgroundKey) != nullptr;
  if (!window_background) {
    if (!connected) return;
    g_object_set_data(G_OBJECT(text_view), kWindowBackgroundKey, nullptr);
    g_signal_handlers_disconnect_by_func(
        text_view, reinterpret_cast<gpointer>(&TakeWindowBackground), nullptr);
    gtk_widget_modify_base(text_view, GTK_STATE_NORMAL, nullptr);
    return;
  }
  if (!connected) {
    g_object_set_data(G_OBJECT(text_view), kWindowBackgroundKey, GINT_TO_POINTER(1));
    // A theme change brings new colours; the window's background is taken again then.
    g_signal_connect(text_view, "style-set", G_CALLBACK(&TakeWindowBackground), nullptr);
  }
  TakeWindowBackground(text_view, nullptr, nullptr);
}
