// GTK 2 talks to X11 only.
#include "platform/window_system.h"

bool IsX11Display(GdkDisplay*) { return true; }
