// The windows' icon through the toolkit's default icon, decoded by gdk-pixbuf.
#include "platform/app_icon.h"

#include <gtk/gtk.h>

#include "core/glib_ownership.h"

bool SetApplicationIcon(std::span<const uint8_t> png_bytes) {
  if (png_bytes.empty()) return false;
  auto loader =
      GObjectPtr<GdkPixbufLoader>::Adopt(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!loader) return false;
  GError* error = nullptr;
  const bool written =
      gdk_pixbuf_loader_write(loader.get(), png_bytes.data(), png_bytes.size(), &error);
  g_clear_error(&error);
  // A loader is closed exactly once before it goes, whether the bytes were good or not.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
  g_clear_error(&error);
  if (!written || !closed) return false;
  GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
  if (picture == nullptr) return false;
  // The toolkit keeps its own reference and gives the icon to windows already on screen too.
  gtk_window_set_default_icon(picture);
  return true;
}
