// The screen's form list and resolution.
#include "platform/screen.h"

#include <gtk/gtk.h>

#include "core/layout/design_scale.h"

// Holds the one screen object, built on the first call and shared by all callers, and reads the
// resolution setting afresh each time it is asked.
TScreen& Screen() {
  static TScreen screen;
  return screen;
}

int TScreen::PixelsPerInch() const {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return kDesignPixelsPerInch;
  int resolution = -1;
  g_object_get(settings, "gtk-xft-dpi", &resolution, nullptr);
  return PixelsPerInchFromSetting(resolution);
}
