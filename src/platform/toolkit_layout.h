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
// The size the widget asks for.
GtkRequisition RequestedSize(GtkWidget* widget);
