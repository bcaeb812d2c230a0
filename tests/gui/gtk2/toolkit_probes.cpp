// Probes on GTK 2, read from the widgets' styles.
#include "toolkit_probes.h"

bool ShowsWindowBackground(GtkWidget* text_view) {
  GtkStyle* style = gtk_widget_get_style(text_view);
  return gdk_color_equal(&style->base[GTK_STATE_NORMAL], &style->bg[GTK_STATE_NORMAL]);
}

GdkPixbuf* ShownPixels(GdkWindow* window, int width, int height) {
  return gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, width, height);
}

void FinishPendingLayout() {
  // Resizes run from an idle handler, which draining the events has run already.
}

bool ShowsVerticalScrollBar(GtkScrolledWindow* scrolled) {
  return gtk_widget_get_visible(gtk_scrolled_window_get_vscrollbar(scrolled));
}
