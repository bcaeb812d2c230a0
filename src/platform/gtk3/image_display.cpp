// The picture control's display on GTK 3: the draw handler paints the changed part of the
// picture from the picture's own memory, pixel for pixel at any scale factor.
#include <cairo.h>
#include <gtk/gtk.h>

#include "platform/image.h"

// Nothing is kept beside the picture: only whether anything of it has been shown yet.
struct TImage::Shown {};

void TImage::ShownDeleter::operator()(Shown* shown) const { delete shown; }

void TImage::PaintOnDraw() {
  g_signal_connect(Widget(), "draw",
                   G_CALLBACK(+[](GtkWidget*, cairo_t* cr, TImage* self) -> gboolean {
                     if (self->picture_ == nullptr) return FALSE;
                     // The toolkit has clipped to what needs painting.
                     cairo_set_source_surface(cr, self->picture_, 0, 0);
                     // At a scale factor of 2 each picture pixel covers 2 × 2 screen pixels
                     // of exactly its colour: no smoothing, no blur between segments.
                     cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                     cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                     cairo_paint(cr);
                     return TRUE;
                   }),
                   this);
}

bool TImage::PrepareShown(int, int) {
  if (shown_ != nullptr) return false;
  shown_.reset(new Shown);
  return true;
}

void TImage::ShowRows(int first, int rows) {
  gtk_widget_queue_draw_area(Widget(), 0, first, cairo_image_surface_get_width(picture_), rows);
}
