// The picture control over a GtkDrawingArea. The picture lives in the X server, in a pixmap
// the expose handler copies from; only rows that changed are sent there.
#include "platform/image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/base/glib_ownership.h"
#include "platform/accessibility.h"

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

// What the server holds of the picture, and how to tell which rows of a new picture differ
// from it without keeping a second copy of the picture here.
struct TImage::Shown {
  GObjectPtr<GdkPixmap> pixmap;
  // A fingerprint of each row as last sent; a row is sent again when its fingerprint changes.
  std::vector<uint64_t> row_fingerprints;
  bool everything_stale = true;
};

TImage::TImage(TComponent* owner, std::string_view name)
    : TControl(owner, name, NewPictureWidget()) {
  SetPicturePartToggle(Widget(), [this](int id) {
    if (OnPartToggle) OnPartToggle(this, id);
  });
  gtk_widget_add_events(Widget(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                      GDK_LEAVE_NOTIFY_MASK);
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

bool TImage::PartsReadable() const { return AccessibilityLoaded(); }

void TImage::SetParts(std::span<const TPicturePart> parts) { SetPictureParts(Widget(), parts); }

void TImage::ReportMove(TShiftState shift, double x, double y) {
  if (OnMouseMove) OnMouseMove(this, shift, static_cast<int32_t>(x), static_cast<int32_t>(y));
}

TImage::~TImage() {
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
}

namespace {

// A 64-bit fingerprint of one row of pixels, in four independent lanes so that it runs at
// memory speed. Each step of a lane, (lane ^ word) * odd, is one to one in the lane, so a row
// that differs in one word always changes its fingerprint; rows differing in several words
// collide by a chance of about one in 2^64.
uint64_t RowFingerprint(const unsigned char* row, size_t bytes) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const auto word_at = [row](size_t offset) {
    uint64_t word;
    std::memcpy(&word, row + offset, sizeof word);
    return word;
  };
  uint64_t lane0 = 1, lane1 = 2, lane2 = 3, lane3 = 4;
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    lane0 = (lane0 ^ word_at(i)) * kMultiplier;
    lane1 = (lane1 ^ word_at(i + 8)) * kMultiplier;
    lane2 = (lane2 ^ word_at(i + 16)) * kMultiplier;
    lane3 = (lane3 ^ word_at(i + 24)) * kMultiplier;
  }
  uint64_t result = bytes;
  for (; i < bytes; ++i) result = (result ^ row[i]) * kMultiplier;
  for (uint64_t lane : {lane0, lane1, lane2, lane3})
    result = (result ^ lane) * kMultiplier ^ (result >> 31);
  return result;
}

// True when the server takes our image rows as they are: 24-bit true colour with the red,
// green and blue bytes where a Cairo image keeps them.
bool TakesImageRowsAsTheyAre(GdkVisual* visual) {
  return visual->type == GDK_VISUAL_TRUE_COLOR && visual->depth == 24 &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0x00FF00 &&
         visual->blue_mask == 0x0000FF;
}

}  // namespace

void TImage::Draw(int x, int y, cairo_surface_t* source) {
  const bool shown_as_it_is = x == 0 && y == 0 &&
                              cairo_surface_get_type(source) == CAIRO_SURFACE_TYPE_IMAGE &&
                              cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24 &&
                              cairo_image_surface_get_width(source) == Width() &&
                              cairo_image_surface_get_height(source) == Height();
  if (shown_as_it_is) {
    if (picture_ != source) {
      if (picture_ != nullptr) cairo_surface_destroy(picture_);
      picture_ = cairo_surface_reference(source);
    }
  } else {
    // Anything else is drawn onto a picture of the control's own.
    if (picture_ == nullptr || cairo_surface_get_reference_count(picture_) > 1 ||
        cairo_image_surface_get_width(picture_) != Width() ||
        cairo_image_surface_get_height(picture_) != Height()) {
      if (picture_ != nullptr) cairo_surface_destroy(picture_);
      picture_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width(), Height());
    }
    cairo_t* cr = cairo_create(picture_);
    cairo_set_source_surface(cr, source, x, y);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  SendChangedRows();
}

void TImage::SendChangedRows() {
  if (shown_ == nullptr) shown_ = std::make_unique<Shown>();
  Shown& shown = *shown_;
  const int width = cairo_image_surface_get_width(picture_);
  const int height = cairo_image_surface_get_height(picture_);
  if (width <= 0 || height <= 0) return;
  GdkVisual* visual = gtk_widget_get_visual(Widget());
  if (!shown.pixmap) {
    shown.pixmap = GObjectPtr<GdkPixmap>::Adopt(gdk_pixmap_new(
        gdk_screen_get_root_window(gtk_widget_get_screen(Widget())), width, height, visual->depth));
    shown.everything_stale = true;
  }
  if (shown.everything_stale) shown.row_fingerprints.assign(height, 0);
  cairo_surface_flush(picture_);
  const unsigned char* pixels = cairo_image_surface_get_data(picture_);
  const int stride = cairo_image_surface_get_stride(picture_);
  int first = height, last = -1;
  for (int row = 0; row < height; ++row) {
    const uint64_t fingerprint =
        RowFingerprint(pixels + static_cast<size_t>(row) * stride, static_cast<size_t>(width) * 4);
    if (!shown.everything_stale && fingerprint == shown.row_fingerprints[row]) continue;
    shown.row_fingerprints[row] = fingerprint;
    first = std::min(first, row);
    last = row;
  }
  shown.everything_stale = false;
  // The same picture again, as on most ticks: nothing to send and nothing to redraw.
  if (last < first) return;

  const int rows = last - first + 1;
  GdkPixmap* pixmap = shown.pixmap.get();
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
