// How the toolkit sizes and places widgets where the two toolkits differ; used inside the
// platform layer only. Each toolkit has its own part, in gtk2/ and gtk3/.
#pragma once

#include <gtk/gtk.h>

// A new container that holds children at fixed places (gtk_fixed_put and gtk_fixed_move work on
// it), each child in the size it was given with gtk_widget_set_size_request.
GtkWidget* NewDesignContainer();
// Makes a design container ask for no size of its own, whatever its children's places: its
// parent decides its size, and it may shrink back to nothing.
void AskNoSizeOfItsOwn(GtkWidget* container);
// Calls handler(container, GtkAllocation* allocation, data) each time a container made by
// NewDesignContainer is given its place, so that it may move its children for the new size.
// Children moved there take their new places within the same round of layout on GTK 3 and in
// the next one on GTK 2. g_signal_handlers_disconnect_by_data takes the handler off again.
void ConnectLayOut(GtkWidget* container, GCallback handler, gpointer data);
// Makes a scrolled window show its scroll bars beside its content, taking their room, as the
// design draws them, rather than over it only while the pointer is near.
void KeepScrollBarsBesideContent(GtkWidget* scrolled_window);
// The size the widget asks for.
GtkRequisition RequestedSize(GtkWidget* widget);
