// Turning our colours and cursors into the toolkit's; used inside the platform layer only.
#pragma once

#include <gtk/gtk.h>

#include "platform/graphics.h"

// Sets the text colour of the widget's normal states; clDefault gives the theme's colour back.
void ApplyTextColor(GtkWidget* widget, TColor color);
// The shared cursor for a cursor value, or nullptr for the default pointer.
GdkCursor* ToolkitCursor(TCursor cursor);
