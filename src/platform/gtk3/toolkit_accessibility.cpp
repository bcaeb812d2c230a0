// Accessible types on GTK 3, which builds its accessibility in: each widget class names the
// type of its accessible objects.
#include "platform/toolkit_accessibility.h"

#include <gtk/gtk-a11y.h>

GType DrawingAreaAccessibleType() {
  // A drawing area has the accessible objects every widget has.
  return GTK_TYPE_WIDGET_ACCESSIBLE;
}

void GiveAccessibleType(GType widget_type, GType accessible_type) {
  // The class stays: widget classes of static types are never unloaded.
  auto* widget_class = static_cast<GtkWidgetClass*>(g_type_class_ref(widget_type));
  gtk_widget_class_set_accessible_type(widget_class, accessible_type);
}
