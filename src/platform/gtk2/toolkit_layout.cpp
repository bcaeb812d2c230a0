// Sizes and places on GTK 2, where a widget's size request is the size it gets in a GtkFixed.
#include "platform/toolkit_layout.h"

GtkWidget* NewDesignContainer() { return gtk_fixed_new(); }

void AskNoSizeOfItsOwn(GtkWidget* container) {
  g_signal_connect_after(container, "size-request",
                         G_CALLBACK(+[](GtkWidget*, GtkRequisition* requisition, gpointer) {
                           requisition->width = 0;
                           requisition->height = 0;
                         }),
                         nullptr);
}

GtkRequisition RequestedSize(GtkWidget* widget) {
  GtkRequisition request;
  gtk_widget_size_request(widget, &request);
  return request;
}
