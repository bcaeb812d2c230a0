// Where the toolkit put a widget, read the same way on every toolkit the windows are built on.
#pragma once

#include <gtk/gtk.h>

inline GtkAllocation AllocationOf(GtkWidget* widget) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  return allocation;
}
