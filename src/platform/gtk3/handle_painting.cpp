// The divider handle on GTK 3, painted in the draw handler. Themes draw a pane's separator as a
// line of the pane's own, which a divider of our width does not get, so the handle draws the
// grip itself: a column of dots in the theme's text colour, half faded, as the GTK 2 themes do.
#include "platform/handle_painting.h"

#include <algorithm>

namespace {

constexpr int kDotSpacing = 3;
constexpr int kGripLength = 30;

}  // namespace

void PaintHandleOnDraw(GtkWidget* drawing_area) {
  g_signal_connect(
      drawing_area, "draw", G_CALLBACK(+[](GtkWidget* widget, cairo_t* cr, gpointer) -> gboolean {
        GtkStyleContext* context = gtk_widget_get_style_context(widget);
        const int width = gtk_widget_get_allocated_width(widget);
        const int height = gtk_widget_get_allocated_height(widget);
        gtk_render_background(context, cr, 0, 0, width, height);
        GdkRGBA colour;
        gtk_style_context_get_color(context, gtk_style_context_get_state(context), &colour);
        cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha / 2);
        const int length = std::min(kGripLength, height);
        for (int y = (height - length) / 2; y < (height + length) / 2; y += kDotSpacing)
          cairo_rectangle(cr, width / 2 - 1, y, 2, 2);
        cairo_fill(cr);
        return TRUE;
      }),
      nullptr);
}
