// The windows' icon through the toolkit's default icon, from plain embedded pixels.
#include "platform/app_icon.h"

#include <gtk/gtk.h>

#include <cstring>

#include "core/glib_ownership.h"

namespace {

constexpr size_t kHeaderBytes = 8;
// Larger than any icon a window manager shows; a bound keeps the size arithmetic small.
constexpr uint32_t kLargestSide = 1024;

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

}  // namespace

bool SetApplicationIcon(std::span<const uint8_t> pixel_bytes) {
  if (pixel_bytes.size() < kHeaderBytes) return false;
  const uint32_t width = BigEndian32(pixel_bytes.data());
  const uint32_t height = BigEndian32(pixel_bytes.data() + 4);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
  const size_t row_bytes = size_t{width} * 4;
  if (pixel_bytes.size() != kHeaderBytes + row_bytes * height) return false;
  auto picture = GObjectPtr<GdkPixbuf>::Adopt(gdk_pixbuf_new(
      GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width), static_cast<int>(height)));
  if (!picture) return false;
  guchar* target = gdk_pixbuf_get_pixels(picture.get());
  const int stride = gdk_pixbuf_get_rowstride(picture.get());
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(target + y * stride, pixel_bytes.data() + kHeaderBytes + y * row_bytes, row_bytes);
  // The toolkit keeps its own reference and gives the icon to windows already on screen too.
  gtk_window_set_default_icon(picture.get());
  return true;
}
