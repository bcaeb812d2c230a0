// The divider handle on GTK 2, painted by the theme's style on expose.
#include "platform/handle_painting.h"

// Has the theme draw a grip across the whole widget on each expose, limited to the exposed area.
// Call it once per widget, since each call connects another handler.
void PaintHandleOnDraw(GtkWidget* drawing_area) {
  g_signal_connect(drawing_area, "expose-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventExpose* event, gpointer) -> gboolean {
                     gtk_paint_handle(widget->style, widget->window, gtk_widget_get_state(widget),
                                      GTK_SHADOW_NONE, &event->area, widget, "paned", 0, 0,
                                      widget->allocation.width, widget->allocation.height,
                                      GTK_ORIENTATION_VERTICAL);
                     // Stops the emission, so later handlers do not paint over the grip.
                     return TRUE;
                   }),
                   nullptr);
}
