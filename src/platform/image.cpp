// The picture control over a GtkDrawingArea that paints its own Cairo picture.
#include "platform/image.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstring>

namespace {

TMouseButton ButtonOf(guint button) {
  switch (button) {
    case 2: return mbMiddle;
    case 3: return mbRight;
    case 8: return mbExtra1;
    case 9: return mbExtra2;
    default: return mbLeft;
  }
}

}  // namespace

TImage::TImage(TComponent* owner, std::string_view name)
    : TControl(owner, name, gtk_drawing_area_new()) {
  gtk_widget_add_events(Widget(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                      GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(Widget(), "expose-event",
                   G_CALLBACK(+[](GtkWidget* widget, GdkEventExpose* event, TImage* self)
                                  -> gboolean {
                     if (self->picture_ == nullptr) return FALSE;
                     cairo_t* cr = gdk_cairo_create(widget->window);
                     gdk_cairo_region(cr, event->region);
                     cairo_clip(cr);
                     cairo_set_source_surface(cr, self->picture_, 0, 0);
                     cairo_paint(cr);
                     cairo_destroy(cr);
                     return TRUE;
                   }),
                   this);
  g_signal_connect(Widget(), "button-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, TImage* self) -> gboolean {
                     // Double-click events come on top of the two presses; count presses once.
                     if (event->type != GDK_BUTTON_PRESS) return TRUE;
                     if (self->OnMouseDown)
                       self->OnMouseDown(self, ButtonOf(event->button), event->state,
                                         static_cast<int32_t>(event->x),
                                         static_cast<int32_t>(event->y));
                     return TRUE;
                   }),
                   this);
  g_signal_connect(Widget(), "button-release-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, TImage* self) -> gboolean {
                     if (self->OnMouseUp)
                       self->OnMouseUp(self, ButtonOf(event->button), event->state,
                                       static_cast<int32_t>(event->x),
                                       static_cast<int32_t>(event->y));
                     if (event->button == 1 && self->OnClick) self->OnClick(self);
                     return TRUE;
                   }),
                   this);
  g_signal_connect(Widget(), "motion-notify-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventMotion* event, TImage* self) -> gboolean {
                     self->ReportMove(event->state, event->x, event->y);
                     return TRUE;
                   }),
                   this);
  // Entering and leaving are moves too: the pointer may jump onto the picture, or off it,
  // without a single motion event inside, and what depends on its place (its shape) must
  // follow at once, not on the next move.
  auto crossing = +[](GtkWidget*, GdkEventCrossing* event, TImage* self) -> gboolean {
    self->ReportMove(event->state, event->x, event->y);
    return FALSE;
  };
  g_signal_connect(Widget(), "enter-notify-event", G_CALLBACK(crossing), this);
  g_signal_connect(Widget(), "leave-notify-event", G_CALLBACK(crossing), this);
}

void TImage::ReportMove(TShiftState shift, double x, double y) {
  if (OnMouseMove) OnMouseMove(this, shift, static_cast<int32_t>(x), static_cast<int32_t>(y));
}

TImage::~TImage() {
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
}

namespace {

// True when drawing `source` at the origin would leave `picture` exactly as it is.
bool SamePixels(cairo_surface_t* source, cairo_surface_t* picture) {
  if (cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(source) != cairo_image_surface_get_format(picture) ||
      cairo_image_surface_get_width(source) != cairo_image_surface_get_width(picture) ||
      cairo_image_surface_get_height(source) != cairo_image_surface_get_height(picture) ||
      cairo_image_surface_get_stride(source) != cairo_image_surface_get_stride(picture))
    return false;
  cairo_surface_flush(source);
  cairo_surface_flush(picture);
  const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(picture)) *
                       static_cast<size_t>(cairo_image_surface_get_height(picture));
  return std::memcmp(cairo_image_surface_get_data(source), cairo_image_surface_get_data(picture),
                     bytes) == 0;
}

}  // namespace

void TImage::Draw(int x, int y, cairo_surface_t* source) {
  if (picture_ == nullptr)
    picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width(), Height());
  // The same picture again, as on most ticks: nothing to copy and nothing to send the X server.
  else if (x == 0 && y == 0 && SamePixels(source, picture_))
    return;
  cairo_t* cr = cairo_create(picture_);
  cairo_set_source_surface(cr, source, x, y);
  cairo_paint(cr);
  cairo_destroy(cr);
  gtk_widget_queue_draw(Widget());
}
