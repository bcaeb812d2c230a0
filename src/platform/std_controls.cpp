// The standard controls over their GTK widgets.
#include "platform/std_controls.h"

#include <gtk/gtk.h>

#include <cctype>
#include <string>
#include <utility>

#include "platform/accessibility.h"
#include "platform/toolkit_layout.h"

namespace {

// Wraps GTK labels, entries, buttons and frames so that their signals reach the program as
// OnClick, OnChange and the like. Each constructor connects captureless callbacks that get the
// control itself as user data, and the callbacks test that an event handler is set before running
// it. Program changes go through the same widgets, so they can raise the same signals as the
// user's. Radio buttons need the most care, because each group also holds a hidden member that
// stands for "none checked". HorizontalFraction serves both labels and entries, giving 0, 0.5 or 1
// for left, centre and right.
float HorizontalFraction(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return 1.0f;
    case taCenter: return 0.5f;
    case taLeftJustify: break;
  }
  return 0.0f;
}

}  // namespace

// ---- TLabel -------------------------------------------------------------------------------

TLabel::TLabel(TComponent* owner, std::string_view name)
    : TControl(owner, name, gtk_event_box_new()), label_(gtk_label_new(nullptr)) {
  // An invisible event box gives the label pointer events without painting a background.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(Widget()), FALSE);
  gtk_misc_set_alignment(GTK_MISC(label_), 0.0f, 0.0f);
  gtk_container_add(GTK_CONTAINER(Widget()), label_);
  gtk_widget_show(label_);
  gtk_widget_add_events(Widget(), GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(Widget(), "button-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, TLabel* self) -> gboolean {
                     // A double click also sends a GDK_2BUTTON_PRESS, which is passed over here;
                     // its second plain press has already set the flag, so a double click runs
                     // OnClick twice.
                     if (event->button == 1 && event->type == GDK_BUTTON_PRESS)
                       self->pressed_ = true;
                     return FALSE;
                   }),
                   this);
  // A click is a press and a release of the first button inside the label.
  g_signal_connect(
      Widget(), "button-release-event",
      G_CALLBACK(+[](GtkWidget* widget, GdkEventButton* event, TLabel* self) -> gboolean {
        // Cleared on the release of any button, so letting go of another button while the first is
        // held cancels the click.
        const bool was_pressed = std::exchange(self->pressed_, false);
        if (event->button != 1 || !was_pressed) return FALSE;
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        // The press grabs the pointer, so the release arrives here even from outside the label.
        // The far edges are excluded: in a label 80 wide, x 79 counts and x 80 does not.
        if (event->x < 0 || event->y < 0 || event->x >= allocation.width ||
            event->y >= allocation.height)
          return FALSE;
        if (self->OnClick) self->OnClick(self);
        return TRUE;
      }),
      this);
  g_signal_connect(Widget(), "enter-notify-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventCrossing*, TLabel* self) -> gboolean {
                     if (self->OnMouseEnter) self->OnMouseEnter(self);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(Widget(), "leave-notify-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventCrossing* event, TLabel* self) -> gboolean {
                     // Moving onto the label's own text window is not leaving it.
                     if (event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
                     if (self->OnMouseLeave) self->OnMouseLeave(self);
                     return FALSE;
                   }),
                   this);
}

void TLabel::SetAlignment(TAlignment alignment) {
  // This places the text block within the widget; the justification below lines up the lines of a
  // caption against each other, which shows only when there are several.
  gtk_misc_set_alignment(GTK_MISC(label_), HorizontalFraction(alignment), 0.0f);
  gtk_label_set_justify(GTK_LABEL(label_), alignment == taCenter         ? GTK_JUSTIFY_CENTER
                                           : alignment == taRightJustify ? GTK_JUSTIFY_RIGHT
                                                                         : GTK_JUSTIFY_LEFT);
}

void TLabel::SetOwnWindow(bool own) {
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(Widget()), own);
}

void TLabel::ApplyCaption() { gtk_label_set_text(GTK_LABEL(label_), Caption().c_str()); }

// ---- TEdit --------------------------------------------------------------------------------

TEdit::TEdit(TComponent* owner, std::string_view name) : TControl(owner, name, gtk_entry_new()) {
  // Runs before the entry's own handler for the signal, which is what inserts the text, so
  // stopping the emission leaves the entry unchanged.
  g_signal_connect(Widget(), "insert-text", G_CALLBACK(&TEdit::OnInsertText), this);
  // A refused key must not even replace the selection, so it is stopped before the entry
  // sees it; the window has had its look at it already.
  g_signal_connect(Widget(), "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey* event, TEdit* self) -> gboolean {
                     if (!self->numbers_only_) return FALSE;
                     // Shortcuts with Ctrl or Alt pass, Ctrl+V among them; what a paste brings in
                     // is then checked by OnInsertText.
                     if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return FALSE;
                     const gunichar character = gdk_keyval_to_unicode(event->keyval);
                     // Stops printable characters that are not digits, such as "a" or "-". Arrow
                     // keys have no character and Backspace gives a control character, so both
                     // still work. Digits of other scripts pass here but are refused by
                     // OnInsertText, which takes only 0 to 9.
                     return character != 0 && !g_unichar_isdigit(character) &&
                            g_unichar_isprint(character);
                   }),
                   this);
  g_signal_connect(Widget(), "changed", G_CALLBACK(+[](GtkEditable*, TEdit* self) {
                     if (self->OnChange) self->OnChange(self);
                   }),
                   this);
}

void TEdit::OnInsertText(GtkWidget* entry, const char* text, int length, int*, TEdit* self) {
  if (!self->numbers_only_) return;
  // A negative length means that the text ends at its null character.
  const std::string_view inserted(
      text, length < 0 ? std::char_traits<char>::length(text) : static_cast<size_t>(length));
  for (char c : inserted) {
    // One bad byte refuses the whole text, so pasting "12a" inserts nothing. The cast is needed
    // because isdigit is undefined for negative values, which bytes above 127 can be where char is
    // signed.
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      // Reject the whole insertion, as typing a letter into a number field should do nothing.
      g_signal_stop_emission_by_name(entry, "insert-text");
      gdk_display_beep(gtk_widget_get_display(entry));
      return;
    }
  }
}

std::string TEdit::Text() const { return gtk_entry_get_text(GTK_ENTRY(Widget())); }

void TEdit::SetText(std::string_view text) {
  // Program-set text bypasses the digits-only filter: stored settings may hold anything.
  const bool numbers_only = std::exchange(numbers_only_, false);
  // The entry emits its signals within this call, so the filter has to stay off until it returns.
  // OnChange runs inside it too, when the text changes.
  gtk_entry_set_text(GTK_ENTRY(Widget()), std::string(text).c_str());
  numbers_only_ = numbers_only;
}

void TEdit::SetMaxLength(int length) { gtk_entry_set_max_length(GTK_ENTRY(Widget()), length); }

void TEdit::SetAlignment(TAlignment alignment) {
  gtk_entry_set_alignment(GTK_ENTRY(Widget()), HorizontalFraction(alignment));
}

// ---- check box and radio button ------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner, std::string_view name, GtkWidget* widget)
    : TControl(owner, name, widget) {
  // The signal comes for clicks and for changes by the program alike. In a radio group, both the
  // member that loses the check and the one that gains it emit it, so each runs its own OnChange.
  g_signal_connect(Widget(), "toggled", G_CALLBACK(+[](GtkToggleButton*, TButtonControl* self) {
                     if (self->OnChange) self->OnChange(self);
                   }),
                   this);
}

bool TButtonControl::Checked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget()));
}

void TButtonControl::SetChecked(bool checked) {
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget()), checked);
}

// Looked up on each call and not stored, since setting a caption may replace the child.
GtkWidget* TButtonControl::TextWidget() const { return gtk_bin_get_child(GTK_BIN(Widget())); }

void TButtonControl::ApplyCaption() {
  gtk_button_set_label(GTK_BUTTON(Widget()), Caption().c_str());
  ApplyFont();  // the label widget may be new
}

TCheckBox::TCheckBox(TComponent* owner, std::string_view name)
    : TButtonControl(owner, name, gtk_check_button_new_with_label("")) {}

// Must run before the new button joins the parent, or the search could meet the button itself
// while its none_checked_ is not yet set. The first radio sibling found will do, because every
// later member took its hidden member from an earlier one. The parent must not be null.
GObjectPtr<GtkWidget> TRadioButton::NoneCheckedMemberFor(TWinControl* parent) {
  for (TControl* sibling : parent->Controls())
    if (auto* radio = dynamic_cast<TRadioButton*>(sibling))
      return GObjectPtr<GtkWidget>::Sink(radio->none_checked_.get());
  // The first of a group: alone in its group, the new member starts checked.
  return GObjectPtr<GtkWidget>::Sink(gtk_radio_button_new(nullptr));
}

TRadioButton::TRadioButton(TComponent* owner, std::string_view name, TWinControl* parent)
    : TRadioButton(owner, name, parent, NoneCheckedMemberFor(parent)) {}

// The hidden member comes in as a parameter because the base class needs it to create the widget
// in the right group. Bases are built before members, so the pointer is read there first and only
// then moved into none_checked_.
TRadioButton::TRadioButton(TComponent* owner, std::string_view name, TWinControl* parent,
                           GObjectPtr<GtkWidget> none_checked)
    : TButtonControl(
          owner, name,
          gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(none_checked.get()), "")),
      none_checked_(std::move(none_checked)) {
  SetParent(parent);
  // The toolkit lets the keyboard into a group only at its checked member. While the hidden
  // one is checked, every visible member takes the focus instead, as in a group with none
  // checked, so the group stays reachable; the arrow keys pass over the hidden member, which
  // is never mapped.
  g_signal_connect(
      Widget(), "focus",
      G_CALLBACK(
          +[](GtkWidget* widget, GtkDirectionType direction, TRadioButton* self) -> gboolean {
            // With the focus already here, the signal asks to move on from this button, so only
            // the step round the group's end is handled.
            if (gtk_widget_is_focus(widget)) return self->GoRoundAtGroupEnd(direction);
            if (!gtk_widget_get_can_focus(widget) ||
                !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(self->none_checked_.get())))
              return FALSE;
            // Takes the focus without becoming checked, so tabbing through the group does not make
            // a choice for the user.
            gtk_widget_grab_focus(widget);
            return TRUE;
          }),
      this);
  LeaveOutOfAccessibleGroup(Widget(), none_checked_.get());
}

// With members at y 10, 40 and 70, Down from 70 finds none below and goes to 10, while Down from
// 40 finds 70 and returns false, leaving the move to the toolkit. Tab keys are left to it as well,
// since they lead out of the group.
bool TRadioButton::GoRoundAtGroupEnd(int direction) {
  if (direction == GTK_DIR_TAB_FORWARD || direction == GTK_DIR_TAB_BACKWARD || Parent() == nullptr)
    return false;
  const bool forward = direction == GTK_DIR_RIGHT || direction == GTK_DIR_DOWN;
  const bool across = direction == GTK_DIR_LEFT || direction == GTK_DIR_RIGHT;
  // Where the toolkit sees each member, as it compares them for the arrow keys.
  const auto place = [across](const TRadioButton* member) {
    // Only the coordinate along the arrow's axis counts: x for Left and Right, y for Up and Down.
    GtkAllocation allocation;
    gtk_widget_get_allocation(member->Widget(), &allocation);
    return across ? allocation.x : allocation.y;
  };
  const TRadioButton* other_end = nullptr;
  for (TControl* sibling : Parent()->Controls()) {
    const auto* member = dynamic_cast<TRadioButton*>(sibling);
    // Hidden and disabled members are passed over, both as a target and as a reason to leave the
    // move to the toolkit.
    if (member == nullptr || member == this || member->none_checked_.get() != none_checked_.get() ||
        !gtk_widget_get_mapped(member->Widget()) || !gtk_widget_is_sensitive(member->Widget()))
      continue;
    // A member further on: the toolkit moves there itself.
    if (forward ? place(member) > place(this) : place(member) < place(this)) return false;
    // Keeps the member farthest against the direction of travel: the smallest place when going
    // forward, the largest when going back. On a tie the earlier one in Controls() stays.
    if (other_end == nullptr ||
        (forward ? place(member) < place(other_end) : place(member) > place(other_end)))
      other_end = member;
  }
  if (other_end == nullptr) return false;
  gtk_widget_grab_focus(other_end->Widget());
  // Checking this member unchecks the previous one through the group, so OnChange runs for both.
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(other_end->Widget()), TRUE);
  return true;
}

// Unchecking works by checking the hidden member. This is done only if this button is the checked
// one; otherwise, clearing an unchecked button would also uncheck whichever sibling was checked.
void TRadioButton::SetChecked(bool checked) {
  if (checked)
    TButtonControl::SetChecked(true);
  else if (Checked())
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(none_checked_.get()), TRUE);
}

// ---- TButton ------------------------------------------------------------------------------

TButton::TButton(TComponent* owner, std::string_view name)
    : TControl(owner, name, gtk_button_new_with_label("")) {
  g_signal_connect(Widget(), "clicked", G_CALLBACK(+[](GtkButton*, TButton* self) {
                     if (self->OnClick) self->OnClick(self);
                   }),
                   this);
}

GtkWidget* TButton::TextWidget() const { return gtk_bin_get_child(GTK_BIN(Widget())); }

void TButton::ApplyCaption() {
  gtk_button_set_label(GTK_BUTTON(Widget()), Caption().c_str());
  ApplyFont();
}

// ---- TPanel, TBevel -----------------------------------------------------------------------

TPanel::TPanel(TComponent* owner, std::string_view name)
    : TWinControl(owner, name, NewDesignContainer(), nullptr) {}

TBevel::TBevel(TComponent* owner, std::string_view name, TBevelShape shape)
    : TControl(owner, name, gtk_frame_new(nullptr)) {
  // bsFrame draws an etched line around the area, bsBox a sunken edge.
  gtk_frame_set_shadow_type(GTK_FRAME(Widget()),
                            shape == bsFrame ? GTK_SHADOW_ETCHED_IN : GTK_SHADOW_IN);
}
