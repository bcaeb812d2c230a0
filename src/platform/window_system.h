// Which window system the toolkit talks to; used inside the platform layer only, so that what
// only X11 has is done only there.
#pragma once

#include <gtk/gtk.h>

bool IsX11Display(GdkDisplay* display);
