// Accessible names and label relations through ATK, the toolkit's accessibility layer.
#include "platform/accessibility.h"

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <string>

namespace {

void NameAfterLabel(GtkWidget* label, GtkWidget* target) {
  atk_object_set_name(gtk_widget_get_accessible(target), gtk_label_get_text(GTK_LABEL(label)));
}

}  // namespace

bool AccessibilityLoaded() {
  // The accessibility module installs the toolkit's implementation of ATK's utilities; without
  // it ATK knows no toolkit at all.
  return atk_get_toolkit_name() != nullptr;
}

void SetAccessibleName(GtkWidget* widget, std::string_view name) {
  if (!AccessibilityLoaded()) return;
  AtkObject* accessible = gtk_widget_get_accessible(widget);
  atk_object_set_name(accessible, std::string(name).c_str());
  // A drawing area reports no role a screen reader can announce; the ones we name show a
  // picture.
  if (GTK_IS_DRAWING_AREA(widget) && atk_object_get_role(accessible) == ATK_ROLE_UNKNOWN)
    atk_object_set_role(accessible, ATK_ROLE_IMAGE);
}

void SetAccessibleLabel(GtkWidget* target, GtkWidget* label) {
  if (!AccessibilityLoaded()) return;
  AtkObject* target_accessible = gtk_widget_get_accessible(target);
  AtkObject* label_accessible = gtk_widget_get_accessible(label);
  atk_object_add_relationship(label_accessible, ATK_RELATION_LABEL_FOR, target_accessible);
  atk_object_add_relationship(target_accessible, ATK_RELATION_LABELLED_BY, label_accessible);
  // Captions are set when a window is shown and follow the language, so the name is taken
  // from the label whenever its text changes, not once.
  NameAfterLabel(label, target);
  g_signal_connect_object(label, "notify::label",
                          G_CALLBACK(+[](GtkWidget* changed, GParamSpec*, GtkWidget* named) {
                            NameAfterLabel(changed, named);
                          }),
                          target, GConnectFlags(0));
}
