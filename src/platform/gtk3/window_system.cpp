// GTK 3 talks to X11 or to a Wayland compositor, whichever the session has.
#include "platform/window_system.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

bool IsX11Display([[maybe_unused]] GdkDisplay* display) {
#ifdef GDK_WINDOWING_X11
  return GDK_IS_X11_DISPLAY(display);
#else
  return false;
#endif
}
