// Probes of what the user sees where the toolkits show it by different means; each toolkit has
// its own, in gtk2/ and gtk3/.
#pragma once

#include <gtk/gtk.h>

// True when the text view's empty text area shows the colour of the window behind it, not
// the colour of a text field.
bool ShowsWindowBackground(GtkWidget* text_view);
// The pixels a window shows in its top-left width × height, as the toolkit reads them back.
GdkPixbuf* ShownPixels(GdkWindow* window, int width, int height);
// Waits until the size and place changes asked for so far have been carried out, as the user
// would see them after the next frame.
void FinishPendingLayout();
// True when the scrolled window shows its vertical scroll bar.
bool ShowsVerticalScrollBar(GtkScrolledWindow* scrolled);
