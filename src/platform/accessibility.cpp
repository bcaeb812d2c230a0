// Accessible names and label relations through ATK, the toolkit's accessibility layer.
#include "platform/accessibility.h"

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "core/base/glib_ownership.h"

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
  // A drawing area reports no role (GTK 2) or that it is one to draw on (GTK 3); the ones we
  // name show a picture.
  if (const AtkRole role = atk_object_get_role(accessible);
      GTK_IS_DRAWING_AREA(widget) && (role == ATK_ROLE_UNKNOWN || role == ATK_ROLE_DRAWING_AREA))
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

namespace {

void RemoveFromGroupRelation(GtkWidget* member, GtkWidget* left_out) {
  // Asking for the relations makes the toolkit list the group now; as long as the group stays
  // as it is, it keeps the list it finds in place of making a new one.
  const auto relations = GObjectPtr<AtkRelationSet>::Adopt(
      atk_object_ref_relation_set(gtk_widget_get_accessible(member)));
  if (AtkRelation* group =
          atk_relation_set_get_relation_by_type(relations.get(), ATK_RELATION_MEMBER_OF)) {
    std::vector<AtkObject*> seen;
    GPtrArray* targets = atk_relation_get_target(group);
    for (guint i = 0; i < targets->len; ++i) {
      auto* target = static_cast<AtkObject*>(g_ptr_array_index(targets, i));
      if (!GTK_IS_ACCESSIBLE(target) ||
          gtk_accessible_get_widget(GTK_ACCESSIBLE(target)) != left_out)
        seen.push_back(target);
    }
    if (seen.size() != targets->len) {
      atk_relation_set_remove(relations.get(), group);
      const auto visible_group = GObjectPtr<AtkRelation>::Adopt(
          atk_relation_new(seen.data(), static_cast<gint>(seen.size()), ATK_RELATION_MEMBER_OF));
      atk_relation_set_add(relations.get(), visible_group.get());
    }
  }
}

}  // namespace

void LeaveOutOfAccessibleGroup(GtkWidget* member, GtkWidget* left_out) {
  if (!AccessibilityLoaded()) return;
  // By the time a window is shown its groups are complete.
  g_signal_connect_object(member, "map", G_CALLBACK(+[](GtkWidget* mapped, GtkWidget* hidden) {
                            RemoveFromGroupRelation(mapped, hidden);
                          }),
                          left_out, GConnectFlags(0));
}
