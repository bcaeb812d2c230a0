// The divider handle on GTK 3, rendered by the theme in the draw handler.
#include "platform/handle_painting.h"

void PaintHandleOnDraw(GtkWidget* drawing_area) {
  g_signal_connect(drawing_area, "draw",
                   G_CALLBACK(+[](GtkWidget* widget, cairo_t* cr, gpointer) -> gboolean {
                     GtkStyleContext* context = gtk_widget_get_style_context(widget);
                     const int width = gtk_widget_get_allocated_width(widget);
                     const int height = gtk_widget_get_allocated_height(widget);
                     gtk_style_context_save(context);
                     gtk_style_context_add_class(context, GTK_STYLE_CLASS_PANE_SEPARATOR);
                     gtk_render_background(context, cr, 0, 0, width, height);
                     gtk_render_handle(context, cr, 0, 0, width, height);
                     gtk_style_context_restore(context);
                     return TRUE;
                   }),
                   nullptr);
}
