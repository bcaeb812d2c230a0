// The picture control over a GtkDrawingArea. Only rows of the picture that changed are shown
// again; how they reach the screen is the toolkit's part (gtk2/, gtk3/).
#include "platform/image.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstring>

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

TImage::TImage(TComponent* owner, std::string_view name)
    : TControl(owner, name, NewPictureWidget()) {
  SetPicturePartToggle(Widget(), [this](int id) {
    if (OnPartToggle) OnPartToggle(this, id);
  });
  gtk_widget_add_events(Widget(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                      GDK_LEAVE_NOTIFY_MASK);
  PaintOnDraw();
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
  const int width = cairo_image_surface_get_width(picture_);
  const int height = cairo_image_surface_get_height(picture_);
  if (width <= 0 || height <= 0) return;
  const bool everything_stale = PrepareShown(width, height);
  if (everything_stale) row_fingerprints_.assign(height, 0);
  cairo_surface_flush(picture_);
  const unsigned char* pixels = cairo_image_surface_get_data(picture_);
  const int stride = cairo_image_surface_get_stride(picture_);
  int first = height, last = -1;
  for (int row = 0; row < height; ++row) {
    const uint64_t fingerprint =
        RowFingerprint(pixels + static_cast<size_t>(row) * stride, static_cast<size_t>(width) * 4);
    if (!everything_stale && fingerprint == row_fingerprints_[row]) continue;
    row_fingerprints_[row] = fingerprint;
    first = std::min(first, row);
    last = row;
  }
  // The same picture again, as on most ticks: nothing to send and nothing to redraw.
  if (last < first) return;
  ShowRows(first, last - first + 1);
}
