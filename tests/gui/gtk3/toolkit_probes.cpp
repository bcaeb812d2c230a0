// Probes on GTK 3, read from what the widgets draw.
#include "toolkit_probes.h"

#include <cstdint>
#include <cstring>

bool ShowsWindowBackground(GtkWidget* text_view) {
  const int width = gtk_widget_get_allocated_width(text_view);
  const int height = gtk_widget_get_allocated_height(text_view);
  if (width <= 0 || height <= 0) return false;
  // Drawn over a colour no theme uses: where the view paints no ground of its own, that colour
  // stays, and the user sees whatever the view sits on.
  constexpr uint32_t kUnderneath = 0xFF00FF;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_paint(cr);
  gtk_widget_draw(text_view, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // The last pixel lies past the end of the text's last line.
  const unsigned char* last_row = cairo_image_surface_get_data(surface) +
                                  (height - 1) * cairo_image_surface_get_stride(surface);
  uint32_t pixel;
  std::memcpy(&pixel, last_row + (width - 1) * 4, sizeof pixel);
  cairo_surface_destroy(surface);
  return (pixel & 0xFFFFFF) == kUnderneath;
}

GdkPixbuf* ShownPixels(GdkWindow* window, int width, int height) {
  return gdk_pixbuf_get_from_window(window, 0, 0, width, height);
}

void FinishPendingLayout() {
  // Sizes and places are worked out in the layout phase of each toplevel's next frame, which
  // the frame clock starts on a timer, not as soon as events are drained.
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    GdkFrameClock* clock =
        gtk_widget_get_mapped(window) ? gtk_widget_get_frame_clock(window) : nullptr;
    if (clock == nullptr) continue;
    const gint64 next_frame = gdk_frame_clock_get_frame_counter(clock) + 1;
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
    // A frozen clock (a window not yet shown by the window manager) gives up after a second.
    const gint64 deadline = g_get_monotonic_time() + G_USEC_PER_SEC;
    while (gdk_frame_clock_get_frame_counter(clock) < next_frame &&
           g_get_monotonic_time() < deadline) {
      if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
  }
  g_list_free(toplevels);
}

bool ShowsVerticalScrollBar(GtkScrolledWindow* scrolled) {
  // The bar is a child whatever the policy; when shown it takes its room beside the text.
  GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(scrolled);
  if (!gtk_widget_get_visible(bar) || !gtk_widget_get_child_visible(bar)) return false;
  int bar_width = 0;
  gtk_widget_get_preferred_width(bar, &bar_width, nullptr);
  const int room = gtk_widget_get_allocated_width(GTK_WIDGET(scrolled)) -
                   gtk_widget_get_allocated_width(gtk_bin_get_child(GTK_BIN(scrolled)));
  return bar_width > 0 && room >= bar_width;
}
