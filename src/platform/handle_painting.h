// The divider handle a splitter shows, in the theme's colours; used inside the platform layer only.
// Each toolkit paints in its own way, in gtk2/ and gtk3/.
#pragma once

#include <gtk/gtk.h>

// Makes the drawing area paint a vertical divider handle over its whole size.
void PaintHandleOnDraw(GtkWidget* drawing_area);
