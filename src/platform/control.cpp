// Visual controls over GTK widgets placed in the toolkit's design containers.
#include "platform/control.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "core/base/glib_ownership.h"
#include "platform/accessibility.h"
#include "platform/text_style.h"
#include "platform/toolkit_graphics.h"

TControl::TControl(TComponent* owner, std::string_view name, GtkWidget* widget)
    : TComponent(owner, name), widget_(GObjectPtr<GtkWidget>::Sink(widget)) {
  // Cursors and colours are applied again once the widget has its window.
  g_signal_connect_after(widget_.get(), "realize", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                           static_cast<TControl*>(self)->ApplyCursor();
                         }),
                         this);
}

TControl::~TControl() {
  // Children go first, while this widget still holds them.
  DestroyComponents();
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  g_signal_handlers_disconnect_matched(widget_.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                       this);
  gtk_widget_destroy(widget_.get());
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
    gtk_container_remove(GTK_CONTAINER(parent_->Container()), widget_.get());
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    gtk_fixed_put(GTK_FIXED(parent_->Container()), widget_.get(), left_, top_);
    if (visible_) gtk_widget_show(widget_.get());
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  has_bounds_ = true;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  gtk_widget_set_size_request(widget_.get(), width, height);
  if (parent_ != nullptr) gtk_fixed_move(GTK_FIXED(parent_->Container()), widget_.get(), left, top);
}

void TControl::ChangeScale(const DesignScale& scale) {
  if (scale.IsIdentity()) return;
  ScaleFont(scale);
  if (!has_bounds_) return;
  int left = left_, top = top_, width = width_, height = height_;
  scale.ApplyToSpan(left, width);
  scale.ApplyToSpan(top, height);
  SetBounds(left, top, width, height);
}

void TControl::ScaleFont(const DesignScale& scale) {
  // A font of the desktop's default size follows the resolution by itself.
  if (font_.height_px <= 0 || scale.IsIdentity()) return;
  font_.height_px = scale.Apply(font_.height_px);
  ApplyFont();
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  gtk_widget_set_sensitive(widget_.get(), enabled);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (visible)
    gtk_widget_show(widget_.get());
  else
    gtk_widget_hide(widget_.get());
}

void TControl::SetCaption(std::string_view caption) {
  // An unchanged text would still make the toolkit measure and redraw the whole window.
  if (caption == caption_) return;
  caption_ = caption;
  ApplyCaption();
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  ApplyFont();
}

void TControl::SetFontColor(TColor color) {
  if (font_.color == color) return;
  font_.color = color;
  ApplyFont();
}

void TControl::ApplyFont() {
  GtkWidget* text = TextWidget();
  if (text == nullptr) return;
  // By name, so that every widget with the same font shares one toolkit style.
  gtk_widget_set_name(text, SharedFontStyleName(font_));
  // Only the normal state is recoloured: a disabled control keeps the toolkit's greyed look.
  ApplyTextColor(text, font_.color);
}

void TControl::SetKeepsLeftToRight(bool keep) {
  keeps_left_to_right_ = keep;
  // A widget's own direction is not inherited by the widgets inside it, so the text widget
  // gets it too; without one the application-wide direction applies again.
  const GtkTextDirection direction = keep ? GTK_TEXT_DIR_LTR : GTK_TEXT_DIR_NONE;
  gtk_widget_set_direction(widget_.get(), direction);
  if (GtkWidget* text = TextWidget(); text != nullptr && text != widget_.get())
    gtk_widget_set_direction(text, direction);
}

void TControl::SetAccessibleName(std::string_view name) { ::SetAccessibleName(Widget(), name); }

void TControl::SetAccessibleLabel(const TControl* label) {
  GtkWidget* text = label->TextWidget();
  if (text == nullptr || !GTK_IS_LABEL(text)) return;
  ::SetAccessibleLabel(widget_.get(), text);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor_ == cursor) return;
  cursor_ = cursor;
  ApplyCursor();
}

void TControl::ApplyCursor() {
  GdkWindow* window = gtk_widget_get_window(widget_.get());
  if (!gtk_widget_get_realized(widget_.get()) || window == nullptr) return;
  gdk_window_set_cursor(window, ToolkitCursor(cursor_));
}

TWinControl::TWinControl(TComponent* owner, std::string_view name, GtkWidget* widget,
                         GtkWidget* container)
    : TControl(owner, name, widget), container_(container != nullptr ? container : widget) {}

TWinControl::~TWinControl() {
  // Owned controls leave their parent's list of children as they go, so they must go while
  // that list still exists: by the time the base class destroys its components, it is gone.
  DestroyComponents();
  // Children owned elsewhere outlive this container; they are no longer in it.
  for (TControl* child : children_) child->parent_ = nullptr;
}

void TWinControl::ApplyTabOrder() {
  std::vector<TControl*> focusable;
  for (TControl* child : children_)
    if (child->TabOrder() >= 0) focusable.push_back(child);
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  GList* chain = nullptr;
  for (TControl* child : focusable) chain = g_list_append(chain, child->Widget());
  gtk_container_set_focus_chain(GTK_CONTAINER(container_), chain);
  g_list_free(chain);
  for (TControl* child : children_)
    if (auto* container = dynamic_cast<TWinControl*>(child)) container->ApplyTabOrder();
}

void TWinControl::FlipChildren(bool all_levels) {
  for (TControl* child : children_) {
    child->SetBounds(ClientWidth() - child->Left() - child->Width(), child->Top(), child->Width(),
                     child->Height());
    if (all_levels)
      if (auto* container = dynamic_cast<TWinControl*>(child)) container->FlipChildren(true);
  }
}
