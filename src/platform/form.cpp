// Forms over GtkWindow: a vertical box with the menu bar above a design container as client area.
#include "platform/form.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "platform/menu.h"
#include "platform/screen.h"
#include "platform/toolkit_layout.h"

namespace {

// Builds a top-level GTK window and carries it from construction to destruction. The constructor
// stacks the client container in a box and registers the form with Screen(); FinishCreation then
// scales the design and fires OnCreate, so geometry set in a form's constructor is still in design
// pixels. Show, Hide and Close work through form_visible_, while placed_ limits Place to the first
// showing. The window manager's functions and decorations are worked out from stored settings when
// the window is realized, so those settings belong before the first show.
struct Rect {
  int left, top, width, height;
};

// Spans the whole default screen, so monitors joined into one screen count as a single area.
Rect ScreenRect() {
  GdkScreen* screen = gdk_screen_get_default();
  return {0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen)};
}

// A 400 by 300 window in a 1280 by 1024 screen at the origin lands at (440, 362). A window larger
// than `outer` starts left of or above it; Place clamps that afterwards.
Rect CentredIn(const Rect& outer, int width, int height) {
  return {outer.left + (outer.width - width) / 2, outer.top + (outer.height - height) / 2, width,
          height};
}

}  // namespace

// Letters are folded first, so a and A both give 65. Only the main row's digits match: keypad keys
// have other key values and give 0, which OnKeyPress never offers to a handler.
uint16_t VirtualKeyCode(unsigned keyval) {
  const unsigned upper = gdk_keyval_to_upper(keyval);
  if (upper >= GDK_KEY_A && upper <= GDK_KEY_Z)
    return static_cast<uint16_t>('A' + (upper - GDK_KEY_A));
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
    return static_cast<uint16_t>('0' + (keyval - GDK_KEY_0));
  switch (keyval) {
    case GDK_KEY_Tab: return 9;
    case GDK_KEY_Return: return 13;
    case GDK_KEY_Escape: return 27;
    case GDK_KEY_space: return 32;
    default: return 0;
  }
}

TForm::TForm(TComponent* owner, std::string_view name)
    : TWinControl(owner, name, gtk_window_new(GTK_WINDOW_TOPLEVEL), NewDesignContainer()),
      box_(gtk_vbox_new(FALSE, 0)) {
  SetVisible(false);
  gtk_container_add(GTK_CONTAINER(Widget()), box_);
  // Packed from the end, so that a menu bar packed from the start later still lands above it.
  gtk_box_pack_end(GTK_BOX(box_), Container(), TRUE, TRUE, 0);
  gtk_widget_show(box_);
  gtk_widget_show(Container());
  Screen().AddForm(this);
  g_signal_connect(Widget(), "delete-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, TForm* self) -> gboolean {
                     self->Close();
                     return TRUE;  // the close decides; the toolkit must not destroy the window
                   }),
                   this);
  g_signal_connect(Widget(), "key-press-event", G_CALLBACK(&TForm::OnKeyPress), this);
  // Connected after the default handler, because the GdkWindow that ApplyWindowFunctions needs
  // exists only once that handler has run.
  g_signal_connect_after(Widget(), "realize",
                         G_CALLBACK(+[](GtkWidget*, TForm* self) { self->ApplyWindowFunctions(); }),
                         this);
}

TForm::~TForm() { Screen().RemoveForm(this); }

void TForm::FinishCreation() {
  // Like a design loaded from its description, the form is scaled before its creation event,
  // so that handlers only ever see the screen's pixels.
  if (Screen().ScalesForms()) ScaleDesign({kDesignPixelsPerInch, Screen().PixelsPerInch()});
  ApplyTabOrder();
  if (OnCreate) OnCreate(this);
}

namespace {

// Walks the ownership tree, descending through components that are not controls as well, since
// they may own some. An owned form is skipped together with everything it owns.
void ChangeScaleOfOwned(const TComponent& owner, const DesignScale& scale) {
  for (int i = 0; i < owner.ComponentCount(); ++i) {
    TComponent* component = owner.Components(i);
    // Another form owned by this one scales itself when it is created.
    if (dynamic_cast<TForm*>(component) != nullptr) continue;
    if (auto* control = dynamic_cast<TControl*>(component)) control->ChangeScale(scale);
    ChangeScaleOfOwned(*component, scale);
  }
}

}  // namespace

void TForm::ScaleDesign(const DesignScale& scale) {
  // Keeps the design from being scaled twice to the same resolution.
  if (scale.to == pixels_per_inch_) return;
  ChangeScale(scale);
  ChangeScaleOfOwned(*this, scale);
  pixels_per_inch_ = scale.to;
}

void TForm::ChangeScale(const DesignScale& scale) {
  SetDesignBounds(scale.Apply(Left()), scale.Apply(Top()), scale.Apply(Width()),
                  scale.Apply(Height()));
  // Zero in both means no minimum was set, and then no hint is given to the window.
  if (min_width_ > 0 || min_height_ > 0)
    SetMinimumSize(scale.Apply(min_width_), scale.Apply(min_height_));
  ScaleFont(scale);
}

void TForm::BeforeDestruction() {
  // Hooks run in the order they were added. A hook must not add another one, as growing the vector
  // would invalidate this loop.
  for (auto& hook : destruction_hooks_) hook();
  if (OnDestroy) OnDestroy(this);
}

void TForm::SetTitle(std::string_view title) {
  title_ = title;
  gtk_window_set_title(GTK_WINDOW(Widget()), title_.c_str());
}

void TForm::SetDesignBounds(int left, int top, int client_width, int client_height) {
  StoreBounds(left, top, client_width, client_height);
  gtk_widget_set_size_request(Container(), client_width, client_height);
}

void TForm::SetClientSize(int client_width, int client_height) {
  StoreBounds(Left(), Top(), client_width, client_height);
  gtk_widget_set_size_request(Container(), client_width, client_height);
  // A resizable window does not shrink to a smaller request by itself, so it is resized explicitly
  // to the request, which includes the menu bar. A fixed-size window follows its request.
  if (!fixed_size_) {
    const GtkRequisition request = RequestedSize(Widget());
    gtk_window_resize(GTK_WINDOW(Widget()), request.width, request.height);
  }
}

void TForm::SetFixedSize(bool fixed) {
  fixed_size_ = fixed;
  gtk_window_set_resizable(GTK_WINDOW(Widget()), !fixed);
}

void TForm::SetMinimumSize(int width, int height) {
  min_width_ = width;
  min_height_ = height;
  GdkGeometry geometry{};
  geometry.min_width = width;
  geometry.min_height = height;
  // The hint applies to the whole window, so the menu bar counts towards the minimum height.
  gtk_window_set_geometry_hints(GTK_WINDOW(Widget()), nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

void TForm::SetAlwaysOnTop(bool on_top) { gtk_window_set_keep_above(GTK_WINDOW(Widget()), on_top); }

void TForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  gtk_box_pack_start(GTK_BOX(box_), menu->Widget(), FALSE, FALSE, 0);
  gtk_widget_show(menu->Widget());
}

void TForm::GetClientAllocation(int& width, int& height) const {
  GtkAllocation allocation;
  gtk_widget_get_allocation(Container(), &allocation);
  width = allocation.width;
  height = allocation.height;
}

void TForm::ApplyWindowFunctions() {
  GdkWindow* window = gtk_widget_get_window(Widget());
  int functions = GDK_FUNC_MOVE | GDK_FUNC_CLOSE;
  int decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU;
  if (border_icons_ & biMinimize) {
    functions |= GDK_FUNC_MINIMIZE;
    decorations |= GDK_DECOR_MINIMIZE;
  }
  // Maximising is offered only together with resizing, so a fixed size overrides biMaximize.
  if (!fixed_size_) {
    functions |= GDK_FUNC_RESIZE;
    decorations |= GDK_DECOR_RESIZEH;
    if (border_icons_ & biMaximize) {
      functions |= GDK_FUNC_MAXIMIZE;
      decorations |= GDK_DECOR_MAXIMIZE;
    }
  }
  gdk_window_set_functions(window, static_cast<GdkWMFunction>(functions));
  gdk_window_set_decorations(window, static_cast<GdkWMDecoration>(decorations));
}

// Works with the requested size, because the window has not been shown yet and has no real one.
void TForm::Place() {
  const GtkRequisition request = RequestedSize(Widget());
  Rect target{Left(), Top(), request.width, request.height};
  if (position_ == poScreenCenter) {
    target = CentredIn(ScreenRect(), request.width, request.height);
  } else if (position_ == poOwnerFormCenter) {
    Rect owner_rect = ScreenRect();
    if (auto* owner = dynamic_cast<TForm*>(Owner())) {
      const GtkRequisition owner_request = RequestedSize(owner->Widget());
      // An owner that has been shown is measured where it actually is, which may differ from its
      // design position after the user moved it.
      if (owner->placed_) {
        int x = 0, y = 0;
        gtk_window_get_position(GTK_WINDOW(owner->Widget()), &x, &y);
        GtkAllocation owner_allocation;
        gtk_widget_get_allocation(owner->Widget(), &owner_allocation);
        owner_rect = {x, y, owner_allocation.width, owner_allocation.height};
      } else if (owner->position_ == poScreenCenter) {
        // An owner that was never on screen would have been centred on the screen.
        owner_rect = CentredIn(ScreenRect(), owner_request.width, owner_request.height);
      } else {
        owner_rect = {owner->Left(), owner->Top(), owner_request.width, owner_request.height};
      }
    }
    target = CentredIn(owner_rect, request.width, request.height);
  }
  const Rect screen = ScreenRect();
  // With a 1024 pixel wide screen and a 400 pixel wide window, a left of 900 becomes 624. The
  // inner max keeps the upper bound from going below 0, so an oversized window starts at 0 and its
  // title bar stays reachable.
  target.left = std::clamp(target.left, 0, std::max(0, screen.width - target.width));
  target.top = std::clamp(target.top, 0, std::max(0, screen.height - target.height));
  gtk_window_move(GTK_WINDOW(Widget()), target.left, target.top);
}

void TForm::Show() {
  if (form_visible_) {
    gtk_window_present(GTK_WINDOW(Widget()));
    return;
  }
  // Set before the event, so that a Hide in the handler is noticed below and a nested Show only
  // presents the window instead of firing the event again.
  form_visible_ = true;
  if (OnShow) OnShow(this);
  // A show handler that hides its own form keeps it off the screen altogether.
  if (!form_visible_) return;
  gtk_window_set_skip_taskbar_hint(GTK_WINDOW(Widget()), show_in_taskbar_ == stNever);
  if (!placed_) {
    Place();
    placed_ = true;
  }
  gtk_widget_show(Widget());
  gtk_window_present(GTK_WINDOW(Widget()));
}

void TForm::Hide() {
  form_visible_ = false;
  gtk_widget_hide(Widget());
}

void TForm::ShowOnTop() {
  // An unrealized window has no GdkWindow to ask for its state, so this test must come first.
  if (gtk_widget_get_realized(Widget()) &&
      (gdk_window_get_state(gtk_widget_get_window(Widget())) & GDK_WINDOW_STATE_ICONIFIED))
    gtk_window_deiconify(GTK_WINDOW(Widget()));
  Show();
  gtk_window_present(GTK_WINDOW(Widget()));
}

// The handler receives the default action by reference and may replace it. Only caFree ends the
// run, so a main form whose handler picks caHide disappears while the run goes on; on other forms
// caFree hides without deleting.
void TForm::Close() {
  const bool is_main_form = static_cast<bool>(end_run_);
  TCloseAction action = is_main_form ? caFree : caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: gtk_window_iconify(GTK_WINDOW(Widget())); break;
    case caFree:
      // Closing the main form ends the run; the application destroys it afterwards.
      if (is_main_form)
        end_run_();
      else
        Hide();
      break;
    case caNone: break;
  }
}

// Runs before the window's own key handling, so the form sees a key ahead of the focused control.
int TForm::OnKeyPress(GtkWidget*, void* raw_event, TForm* self) {
  if (!self->key_preview_ || !self->OnKeyDown) return FALSE;
  auto* event = static_cast<GdkEventKey*>(raw_event);
  uint16_t key = VirtualKeyCode(event->keyval);
  if (key == 0) return FALSE;
  self->OnKeyDown(self, key, event->state);
  // A handler that clears the key swallows it; otherwise the focused control gets it.
  return key == 0 ? TRUE : FALSE;
}
