// The splitter over a GtkDrawingArea that shows a divider handle and follows the dragging
// pointer.
#include "platform/splitter.h"

#include <gtk/gtk.h>

#include "platform/handle_painting.h"

// Turns a drag with the first button into a new width for one docked sibling. The press picks that
// sibling and records its width and the pointer's position; each motion and the release then
// compute the width from those two starting values. The release ends the drag by clearing
// resized_, and while that is null, motion changes nothing.
TSplitter::TSplitter(TComponent* owner, std::string_view name)
    : TControl(owner, name, gtk_drawing_area_new()) {
  gtk_widget_add_events(Widget(),
                        GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
  PaintHandleOnDraw(Widget());
  SetCursor(crHSplit);
  g_signal_connect(Widget(), "button-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, TSplitter* self) -> gboolean {
                     if (event->button != 1 || event->type != GDK_BUTTON_PRESS) return FALSE;
                     // Root coordinates hold still while the divider moves under the pointer;
                     // coordinates within the widget would shift with it.
                     self->StartDrag(static_cast<int>(event->x_root));
                     return TRUE;
                   }),
                   this);
  // The press grabs the pointer implicitly, so the motion keeps coming when it leaves the
  // divider.
  g_signal_connect(Widget(), "motion-notify-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventMotion* event, TSplitter* self) -> gboolean {
                     self->Drag(static_cast<int>(event->x_root));
                     return TRUE;
                   }),
                   this);
  g_signal_connect(Widget(), "button-release-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, TSplitter* self) -> gboolean {
                     if (event->button != 1) return FALSE;
                     self->Drag(static_cast<int>(event->x_root));
                     self->resized_ = nullptr;
                     return TRUE;
                   }),
                   this);
}

void TSplitter::StartDrag(int pointer_x) {
  resized_ = Parent() != nullptr ? Parent()->DockedBefore(this) : nullptr;
  if (resized_ == nullptr) return;
  drag_start_x_ = pointer_x;
  drag_start_width_ = resized_->Width();
}

void TSplitter::Drag(int pointer_x) {
  if (resized_ == nullptr || Parent() == nullptr) return;
  // Measured from the start of the drag, not from the last motion: a width of 200 pressed at x 500
  // becomes 230 at x 530.
  Parent()->SetDockedWidth(resized_, drag_start_width_ + pointer_x - drag_start_x_);
}
