// Probes on GTK 3, read from what the widgets draw.
#include "toolkit_probes.h"

#include <cmath>
#include <cstdint>
#include <cstring>

bool ShowsWindowBackground(GtkWidget* text_view) {
  GdkRGBA window{};
  if (!gtk_style_context_lookup_color(gtk_widget_get_style_context(text_view), "theme_bg_color",
                                      &window))
    return false;
  const int width = gtk_widget_get_allocated_width(text_view);
  const int height = gtk_widget_get_allocated_height(text_view);
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(text_view, cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // The last pixel lies past the end of the text's last line.
  const unsigned char* last_row = cairo_image_surface_get_data(surface) +
                                  (height - 1) * cairo_image_surface_get_stride(surface);
  uint32_t pixel;
  std::memcpy(&pixel, last_row + (width - 1) * 4, sizeof pixel);
  cairo_surface_destroy(surface);
  const auto channel = [](double value) { return static_cast<uint32_t>(std::lround(value * 255)); };
  return pixel == (channel(window.red) << 16 | channel(window.green) << 8 | channel(window.blue));
}

GdkPixbuf* ShownPixels(GdkWindow* window, int width, int height) {
  return gdk_pixbuf_get_from_window(window, 0, 0, width, height);
}
