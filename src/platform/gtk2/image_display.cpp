// The picture control's display on GTK 2: the picture lives in the X server, in a pixmap the
// expose handler copies from; changed rows are sent there straight from the picture's memory.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "core/base/glib_ownership.h"
#include "platform/image.h"

struct TImage::Shown {
  GObjectPtr<GdkPixmap> pixmap;
};

void TImage::ShownDeleter::operator()(Shown* shown) const { delete shown; }

namespace {

// True when the server takes our image rows as they are: 24-bit true colour with the red,
// green and blue bytes where a Cairo image keeps them.
bool TakesImageRowsAsTheyAre(GdkVisual* visual) {
  return visual->type == GDK_VISUAL_TRUE_COLOR && visual->depth == 24 &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
         visual->blue_mask == 0x0000FF;
}

}  // namespace

void TImage::PaintOnDraw() {
  g_signal_connect(
      Widget(), "expose-event",
      G_CALLBACK(+[](GtkWidget* widget, GdkEventExpose* event, TImage* self) -> gboolean {
        if (self->shown_ == nullptr || !self->shown_->pixmap) return FALSE;
        // A copy inside the server: nothing of the picture travels again.
        GdkGC* gc = gdk_gc_new(widget->window);
        gdk_gc_set_clip_region(gc, event->region);
        const GdkRectangle& area = event->area;
        gdk_draw_drawable(widget->window, gc, self->shown_->pixmap.get(), area.x, area.y, area.x,
                          area.y, area.width, area.height);
        g_object_unref(gc);
        return TRUE;
      }),
      this);
}

bool TImage::PrepareShown(int width, int height) {
  if (shown_ == nullptr) shown_.reset(new Shown);
  if (shown_->pixmap) return false;
  shown_->pixmap = GObjectPtr<GdkPixmap>::Adopt(
      gdk_pixmap_new(gdk_screen_get_root_window(gtk_widget_get_screen(Widget())), width, height,
                     gtk_widget_get_visual(Widget())->depth));
  return true;
}

void TImage::ShowRows(int first, int rows) {
  const int width = cairo_image_surface_get_width(picture_);
  const int height = cairo_image_surface_get_height(picture_);
  const unsigned char* pixels = cairo_image_surface_get_data(picture_);
  const int stride = cairo_image_surface_get_stride(picture_);
  GdkVisual* visual = gtk_widget_get_visual(Widget());
  GdkPixmap* pixmap = shown_->pixmap.get();
  if (TakesImageRowsAsTheyAre(visual)) {
    // Straight from the picture's own memory into the request, with no shared memory segment
    // and no copy of the picture kept here.
    XImage image{};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(const_cast<unsigned char*>(pixels));
    image.byte_order = G_BYTE_ORDER == G_LITTLE_ENDIAN ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = stride;
    image.bits_per_pixel = 32;
    image.red_mask = visual->red_mask;
    image.green_mask = visual->green_mask;
    image.blue_mask = visual->blue_mask;
    if (XInitImage(&image) != 0) {
      GdkGC* gc = gdk_gc_new(pixmap);
      XPutImage(GDK_PIXMAP_XDISPLAY(pixmap), GDK_PIXMAP_XID(pixmap), GDK_GC_XGC(gc), &image, 0,
                first, 0, first, width, rows);
      g_object_unref(gc);
      gtk_widget_queue_draw_area(Widget(), 0, first, width, rows);
      return;
    }
  }
  cairo_t* cr = gdk_cairo_create(pixmap);
  cairo_rectangle(cr, 0, first, width, rows);
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture_, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  gtk_widget_queue_draw_area(Widget(), 0, first, width, rows);
}
