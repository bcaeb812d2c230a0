// Colours and cursors of the toolkit.
#include "platform/toolkit_graphics.h"

namespace {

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
    for (GtkStateType state : states) gtk_widget_modify_fg(widget, state, nullptr);
    return;
  }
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

GdkCursor* ToolkitCursor(TCursor cursor) {
  if (cursor != crHandPoint) return nullptr;
  // One cursor for the whole run: the motion handler must not allocate.
  static GdkCursor* hand = gdk_cursor_new(GDK_HAND2);
  return hand;
}
