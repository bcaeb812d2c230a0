// The picture's accessible object and its parts, through ATK. The picture's object is the
// toolkit's own for a drawing area, extended by the parts; each part is an object of ours that
// a reader can check, place on screen and toggle.
#include "platform/picture_parts.h"

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <vector>

#include "platform/accessibility.h"
#include "platform/toolkit_accessibility.h"

namespace {

// Presents the parts of a drawn picture to screen readers as check boxes below the picture's
// accessible object. SetPictureParts keeps one ATK object per part in a PictureState attached to
// the widget. The picture's accessible class answers questions about its children from that state,
// and a reader's action on a part goes through it to the toggle callback. A reader may hold a part
// longer than the picture shows it, so parts check their picture pointer, which ReleasePart
// clears. Without accessibility loaded, the picture is a plain drawing area and the setters do
// nothing.
struct PartAccessible {
  AtkObject parent_instance;
  // Not a reference: the picture holds its parts, and lets go of them when it goes.
  GtkWidget* picture;
  // Position among the picture's parts, counted from 0 and reported to readers.
  int index;
  // The caller's own number for the part, passed to the toggle; it need not match the index.
  int id;
  gboolean checked;
  // Relative to the picture's top left corner.
  int left, top, width, height;
};

// Adds nothing to the ATK class; it supplies the class size for the type's registration.
struct PartAccessibleClass {
  AtkObjectClass parent_class;
};

// What a picture shows to readers, kept with the picture's widget.
struct PictureState {
  std::vector<AtkObject*> parts;  // one reference each
  // Empty until SetPicturePartToggle is called; until then the parts' action reports failure.
  std::function<void(int)> toggle;

  ~PictureState();
};

constexpr char kStateKey[] = "tavik-picture-parts";

PictureState* StateOf(GtkWidget* picture) {
  // Null does occur here: a released part has no picture, and an accessible object can outlive its
  // widget.
  if (picture == nullptr) return nullptr;
  return static_cast<PictureState*>(g_object_get_data(G_OBJECT(picture), kStateKey));
}

PictureState& EnsureState(GtkWidget* picture) {
  if (PictureState* state = StateOf(picture)) return *state;
  auto* state = new PictureState;
  // From here on the widget owns the state, and its end deletes the state and thereby releases the
  // parts.
  g_object_set_data_full(G_OBJECT(picture), kStateKey, state,
                         [](gpointer data) { delete static_cast<PictureState*>(data); });
  return *state;
}

// ---- a part --------------------------------------------------------------------------------

GType PartAccessibleType();

PartAccessible* AsPart(gpointer object) {
  return G_TYPE_CHECK_INSTANCE_CAST(object, PartAccessibleType(), PartAccessible);
}

void InitPartClass(gpointer klass, gpointer) {
  AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
  object_class->get_index_in_parent = [](AtkObject* object) -> gint {
    const PartAccessible* part = AsPart(object);
    return part->picture != nullptr ? part->index : -1;
  };
  object_class->ref_state_set = [](AtkObject* object) -> AtkStateSet* {
    const PartAccessible* part = AsPart(object);
    // A new set for each request, because the caller receives the reference.
    AtkStateSet* states = atk_state_set_new();
    if (part->picture == nullptr) {
      atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
      return states;
    }
    for (AtkStateType state :
         {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_CHECKABLE})
      atk_state_set_add_state(states, state);
    // Drawable means visible and mapped, so a picture on a hidden tab has parts that are visible
    // but not showing.
    if (gtk_widget_is_drawable(part->picture)) atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (part->checked) atk_state_set_add_state(states, ATK_STATE_CHECKED);
    return states;
  };
}

void InitPartComponent(gpointer iface, gpointer) {
  static_cast<AtkComponentIface*>(iface)->get_extents = [](AtkComponent* component, gint* x,
                                                           gint* y, gint* width, gint* height,
                                                           AtkCoordType coord_type) {
    const PartAccessible* part = AsPart(component);
    *x = *y = *width = *height = -1;
    if (part->picture == nullptr) return;
    // The part's box lies at its place in the picture, wherever the picture is.
    gint picture_x = 0, picture_y = 0;
    // Parent coordinates are relative to the picture, so the part's own place is the answer.
    // Otherwise the picture's position is added: a picture at (100, 50) puts a part at (10, 20) at
    // (110, 70).
    if (coord_type != ATK_XY_PARENT)
      atk_component_get_extents(ATK_COMPONENT(gtk_widget_get_accessible(part->picture)), &picture_x,
                                &picture_y, nullptr, nullptr, coord_type);
    *x = picture_x + part->left;
    *y = picture_y + part->top;
    *width = part->width;
    *height = part->height;
  };
}

void InitPartAction(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->do_action = [](AtkAction* object, gint i) -> gboolean {
    const PartAccessible* part = AsPart(object);
    PictureState* state = StateOf(part->picture);
    if (i != 0 || state == nullptr || !state->toggle) return FALSE;
    // The part's checked flag is not changed here; it follows when SetPictureParts is given the
    // new state. The callback may itself lead to that call and release the part, so nothing of the
    // part is used afterwards.
    state->toggle(part->id);
    return TRUE;
  };
  action->get_n_actions = [](AtkAction*) -> gint { return 1; };
  action->get_name = [](AtkAction*, gint i) -> const gchar* { return i == 0 ? "toggle" : nullptr; };
}

GType PartAccessibleType() {
  // The static local makes the registration run once, as a type name can be registered only once.
  // Both interfaces are added before the first part is created.
  static const GType type = [] {
    const GType part = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "TavikPicturePart", sizeof(PartAccessibleClass), InitPartClass,
        sizeof(PartAccessible), nullptr, GTypeFlags(0));
    const GInterfaceInfo component{InitPartComponent, nullptr, nullptr};
    g_type_add_interface_static(part, ATK_TYPE_COMPONENT, &component);
    const GInterfaceInfo action{InitPartAction, nullptr, nullptr};
    g_type_add_interface_static(part, ATK_TYPE_ACTION, &action);
    return part;
  }();
  return type;
}

void ShowPart(PartAccessible* part, const TPicturePart& shown) {
  AtkObject* object = ATK_OBJECT(part);
  part->left = shown.left;
  part->top = shown.top;
  part->width = shown.width;
  part->height = shown.height;
  // Setting a description notifies listeners, so an unchanged one is left alone.
  if (g_strcmp0(atk_object_get_description(object), shown.description.c_str()) != 0)
    atk_object_set_description(object, shown.description.c_str());
  // The flag changes before the notification, so that a reader asking for the states in response
  // gets the new one.
  if (part->checked != shown.checked) {
    part->checked = shown.checked;
    atk_object_notify_state_change(object, ATK_STATE_CHECKED, shown.checked);
  }
}

AtkObject* NewPart(GtkWidget* picture, int index, const TPicturePart& shown) {
  PartAccessible* part = AsPart(g_object_new(PartAccessibleType(), nullptr));
  part->picture = picture;
  part->index = index;
  part->id = shown.id;
  // Set ahead of ShowPart, which then finds no difference and does not announce a change for a
  // part that is only now being made.
  part->checked = shown.checked;
  AtkObject* object = ATK_OBJECT(part);
  atk_object_set_role(object, ATK_ROLE_CHECK_BOX);
  atk_object_set_parent(object, gtk_widget_get_accessible(picture));
  atk_object_set_name(object, shown.name.c_str());
  ShowPart(part, shown);
  return object;
}

// A part whose picture no longer shows it: readers that still hold it learn it is gone.
void ReleasePart(AtkObject* object) {
  // Cleared before the notification, so that a reader asking back already finds the part defunct.
  // The unref gives up only the picture's reference; a reader's own keeps the object alive.
  AsPart(object)->picture = nullptr;
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
  g_object_unref(object);
}

// Only the parts report their end here; no children-changed signals are sent, unlike when
// SetPictureParts replaces them.
PictureState::~PictureState() {
  for (AtkObject* part : parts) ReleasePart(part);
}

// Equal ids and names in the same order let the existing objects stay, so readers keep their
// place. ShowPart updates neither id nor name, so a difference in either calls for new objects.
bool SameParts(const std::vector<AtkObject*>& shown, std::span<const TPicturePart> parts) {
  if (shown.size() != parts.size()) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (AsPart(shown[i])->id != parts[i].id ||
        g_strcmp0(atk_object_get_name(shown[i]), parts[i].name.c_str()) != 0)
      return false;
  }
  return true;
}

// ---- the picture ---------------------------------------------------------------------------

GType PictureAccessibleType() {
  static const GType type = [] {
    // Derived from the toolkit's own object for a drawing area, so that the picture keeps its
    // name, role, place and states.
    const GType toolkit_type = DrawingAreaAccessibleType();
    GTypeQuery query;
    // The parent's structure sizes are asked for at run time. The derived type adds no fields, so
    // it registers with the same sizes.
    g_type_query(toolkit_type, &query);
    return g_type_register_static_simple(
        toolkit_type, "TavikPictureAccessible", query.class_size,
        [](gpointer klass, gpointer) {
          AtkObjectClass* object_class = ATK_OBJECT_CLASS(klass);
          object_class->get_n_children = [](AtkObject* object) -> gint {
            const PictureState* state = StateOf(gtk_accessible_get_widget(GTK_ACCESSIBLE(object)));
            return state != nullptr ? static_cast<gint>(state->parts.size()) : 0;
          };
          object_class->ref_child = [](AtkObject* object, gint i) -> AtkObject* {
            const PictureState* state = StateOf(gtk_accessible_get_widget(GTK_ACCESSIBLE(object)));
            if (state == nullptr || i < 0 || i >= static_cast<gint>(state->parts.size()))
              return nullptr;
            // The caller receives a reference of its own, besides the one the state keeps.
            return ATK_OBJECT(g_object_ref(state->parts[i]));
          };
        },
        query.instance_size, nullptr, GTypeFlags(0));
  }();
  return type;
}

// A separate widget type lets pictures be given their own accessible type without naming GTK's
// drawing area type itself.
GType PictureWidgetType() {
  static const GType type = [] {
    const GType widget = g_type_register_static_simple(
        GTK_TYPE_DRAWING_AREA, "TavikPicture", sizeof(GtkDrawingAreaClass), nullptr,
        sizeof(GtkDrawingArea), nullptr, GTypeFlags(0));
    GiveAccessibleType(widget, PictureAccessibleType());
    return widget;
  }();
  return type;
}

}  // namespace

GtkWidget* NewPictureWidget() {
  if (!AccessibilityLoaded()) return gtk_drawing_area_new();
  return GTK_WIDGET(g_object_new(PictureWidgetType(), nullptr));
}

void SetPictureParts(GtkWidget* picture, std::span<const TPicturePart> parts) {
  if (!AccessibilityLoaded()) return;
  PictureState& state = EnsureState(picture);
  // The usual refresh, such as a changed check mark or a moved part, ends here without any part
  // being removed or added.
  if (SameParts(state.parts, parts)) {
    for (std::size_t i = 0; i < parts.size(); ++i) ShowPart(AsPart(state.parts[i]), parts[i]);
    return;
  }
  AtkObject* accessible = gtk_widget_get_accessible(picture);
  // Last first, so that every index a reader is told stays right as it removes them in turn.
  while (!state.parts.empty()) {
    AtkObject* part = state.parts.back();
    // Taken off the list before the signal, so the child count is already right and the new size
    // equals the removed index: 2, 1, 0 for three parts. The reference lasts until ReleasePart, so
    // the signal still carries a live object.
    state.parts.pop_back();
    g_signal_emit_by_name(accessible, "children-changed::remove",
                          static_cast<guint>(state.parts.size()), part);
    ReleasePart(part);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Listed before the signal, so that a reader can fetch the new child as soon as it hears of
    // it.
    state.parts.push_back(NewPart(picture, static_cast<int>(i), parts[i]));
    g_signal_emit_by_name(accessible, "children-changed::add", static_cast<guint>(i),
                          state.parts.back());
  }
}

void SetPicturePartToggle(GtkWidget* picture, std::function<void(int id)> toggle) {
  if (!AccessibilityLoaded()) return;
  // Creates the state if there is none yet, so the toggle can be set before or after the parts,
  // and it stays when they are replaced.
  EnsureState(picture).toggle = std::move(toggle);
}
