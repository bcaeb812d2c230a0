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

void ConnectLayOut(GtkWidget* container, GCallback handler, gpointer data) {
  // The fixed layout has placed the children where they were; what the handler moves goes to
  // its new place in the next round, which its change of size request starts.
  g_signal_connect_after(container, "size-allocate", handler, data);
}

void KeepScrollBarsBesideContent(GtkWidget*) {
  // GTK 2 has no other kind of scroll bar.
}

GtkRequisition RequestedSize(GtkWidget* widget) {
  GtkRequisition request;
  gtk_widget_size_request(widget, &request);
  return request;
}
