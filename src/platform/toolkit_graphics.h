// Turning our colours and cursors into the toolkit's; used inside the platform layer only.
#pragma once

#include <gtk/gtk.h>

#include "platform/graphics.h"

// Sets the text colour of the widget's normal states; clDefault gives the theme's colour back.
void ApplyTextColor(GtkWidget* widget, TColor color);
// The widget name that gives a widget `font`: widgets of one font share one style, where a font
// set on each widget would give each its own copy. nullptr for the desktop's default font; the
// name is copied by the toolkit, and good until the next call.
const char* SharedFontStyleName(const TFont& font);
// The shared cursor for a cursor value, or nullptr for the default pointer.
GdkCursor* ToolkitCursor(TCursor cursor);
