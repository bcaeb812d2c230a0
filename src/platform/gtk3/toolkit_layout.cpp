// Sizes and places on GTK 3, where a size request is only a minimum and the theme's controls
// are taller than the design's. The design container gives every child exactly its requested
// size at its place, and a few rules let the compact controls show their text whole in it.
#include "platform/toolkit_layout.h"

#include "platform/gtk3/style_sheet.h"

namespace {

constexpr char kDesignClass[] = "tavik-design";

// The design's controls are smaller than the theme's: no minimum size beyond the text and
// little padding, for the controls of a design container only. The sheet sits above the
// user's own (~/.config/gtk-3.0/gtk.css), whose sizes would otherwise ask for more room than a
// control's design rectangle has.
constexpr char kCompactRules[] =
    ".tavik-design entry, .tavik-design button, .tavik-design checkbutton,"
    " .tavik-design radiobutton, .tavik-design label { min-height: 0; min-width: 0;"
    " padding-top: 0; padding-bottom: 0; margin: 0; }\n"
    ".tavik-design label { padding-left: 0; padding-right: 0; }\n"
    ".tavik-design entry { padding-left: 2px; padding-right: 2px; }\n"
    ".tavik-design button { padding-left: 4px; padding-right: 4px; }\n"
    ".tavik-design checkbutton, .tavik-design radiobutton { padding-left: 0;"
    " padding-right: 0; }\n";

struct TavikDesignBox {
  GtkFixed parent;
};

struct TavikDesignBoxClass {
  GtkFixedClass parent_class;
};

G_DEFINE_TYPE(TavikDesignBox, tavik_design_box, GTK_TYPE_FIXED)

// The container asks for no size of its own; a size request set on it is its size.
void AskNothing(GtkWidget*, int* minimum, int* natural) { *minimum = *natural = 0; }

void AllocateChild(GtkWidget* child, gpointer data) {
  if (!gtk_widget_get_visible(child)) return;
  auto* container = static_cast<GtkWidget*>(data);
  GtkAllocation box;
  gtk_widget_get_allocation(container, &box);
  // The toolkit wants to be asked for a size before it gives one.
  GtkRequisition minimum;
  gtk_widget_get_preferred_size(child, &minimum, nullptr);
  int x = 0, y = 0, width = -1, height = -1;
  gtk_container_child_get(GTK_CONTAINER(container), child, "x", &x, "y", &y, nullptr);
  gtk_widget_get_size_request(child, &width, &height);
  // The container has no window of its own: its children are placed in its parent's.
  GtkAllocation place{box.x + x, box.y + y, width >= 0 ? width : minimum.width,
                      height >= 0 ? height : minimum.height};
  gtk_widget_size_allocate(child, &place);
}

// Emitted with the container's allocation before its children are placed. GTK 3 forgets a
// resize queued while a widget is being allocated, so the children must be moved before they
// are placed rather than after, as GTK 2 allows.
guint lay_out_signal = 0;

void AllocateDesign(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  g_signal_emit(widget, lay_out_signal, 0, allocation);
  gtk_container_forall(GTK_CONTAINER(widget), &AllocateChild, widget);
}

void tavik_design_box_class_init(TavikDesignBoxClass* box_class) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(box_class);
  widget_class->get_preferred_width = &AskNothing;
  widget_class->get_preferred_height = &AskNothing;
  widget_class->size_allocate = &AllocateDesign;
  lay_out_signal = g_signal_new("lay-out", G_TYPE_FROM_CLASS(box_class), G_SIGNAL_RUN_LAST, 0,
                                nullptr, nullptr, nullptr, G_TYPE_NONE, 1, G_TYPE_POINTER);
}

void tavik_design_box_init(TavikDesignBox* box) {
  gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(box)), kDesignClass);
}

}  // namespace

GtkWidget* NewDesignContainer() {
  static bool rules_added = false;
  if (!rules_added) {
    rules_added = true;
    AddStyleRules(kCompactRules);
  }
  return GTK_WIDGET(g_object_new(tavik_design_box_get_type(), nullptr));
}

void AskNoSizeOfItsOwn(GtkWidget*) {
  // A design container never asks for more than the size request set on it.
}

void ConnectLayOut(GtkWidget* container, GCallback handler, gpointer data) {
  g_signal_connect(container, "lay-out", handler, data);
}

void KeepScrollBarsBesideContent(GtkWidget* scrolled_window) {
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled_window), FALSE);
}

GtkRequisition RequestedSize(GtkWidget* widget) {
  GtkRequisition natural;
  gtk_widget_get_preferred_size(widget, nullptr, &natural);
  return natural;
}
