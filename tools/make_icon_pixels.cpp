// Build-time tool: decodes the program's icon picture once, so that the program itself carries
// plain pixels and needs no picture decoder at start-up. Writes the width and the height as
// 32-bit big-endian numbers, then the rows of 8-bit red, green, blue and alpha values.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PICTURE OUTPUT\n", argc > 0 ? argv[0] : "make_icon_pixels");
    return 2;
  }
  GError* error = nullptr;
  GdkPixbuf* picture = gdk_pixbuf_new_from_file(argv[1], &error);
  if (picture == nullptr) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error->message);
    g_error_free(error);
    return 1;
  }
  GdkPixbuf* with_alpha = gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0);
  g_object_unref(picture);
  const int width = gdk_pixbuf_get_width(with_alpha);
  const int height = gdk_pixbuf_get_height(with_alpha);
  const int stride = gdk_pixbuf_get_rowstride(with_alpha);
  const guchar* pixels = gdk_pixbuf_read_pixels(with_alpha);
  std::string bytes;
  for (int value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes += static_cast<char>((value >> shift) & 0xFF);
  for (int y = 0; y < height; ++y)
    bytes.append(reinterpret_cast<const char*>(pixels + y * stride),
                 static_cast<size_t>(width) * 4);
  g_object_unref(with_alpha);
  // Written whole or not at all, so a failed run never leaves a stale-looking output behind.
  if (!g_file_set_contents(argv[2], bytes.data(), static_cast<gssize>(bytes.size()), &error)) {
    std::fprintf(stderr, "%s\n", error->message);
    g_error_free(error);
    return 1;
  }
  return 0;
}
