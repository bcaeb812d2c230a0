// Visual controls: a component that owns one GTK widget and sits at a fixed place in its
// parent; and the container kind of control that holds others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/glib_ownership.h"
#include "core/layout/design_scale.h"
#include "platform/component.h"
#include "platform/graphics.h"
#include "platform/gtk_forward.h"

class TWinControl;

class TControl : public TComponent {
 public:
  ~TControl() override;
  const char* ClassName() const override { return "TControl"; }

  void SetParent(TWinControl* parent);
  TWinControl* Parent() const { return parent_; }

  void SetBounds(int left, int top, int width, int height);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor color);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  // Tab order among the siblings; -1 for controls that take no focus.
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order) { tab_order_ = order; }

  // Mirrors left to right at every level below this control when it is a container.
  // Controls that keep their own reading direction ignore the window's direction.
  void SetKeepsLeftToRight(bool keep);

  // What a screen reader announces for this control: a name of its own, or the caption of
  // `label`, which becomes its label and is announced in the caption's current language.
  void SetAccessibleName(std::string_view name);
  void SetAccessibleLabel(const TControl* label);

  GtkWidget* Widget() const { return widget_.get(); }

  // Takes the control from its design's resolution to the screen's: its place and size (by
  // their edges) and its font. Runs once, after the design and before the creation event.
  virtual void ChangeScale(const DesignScale& scale);

 protected:
  // Takes ownership of a (floating) widget.
  TControl(TComponent* owner, std::string_view name, GtkWidget* widget);
  // The widget whose text shows the caption and the font; by default the control itself.
  virtual GtkWidget* TextWidget() const { return widget_.get(); }
  virtual void ApplyCaption() {}
  // Records the geometry without moving the widget, for controls that place themselves.
  void StoreBounds(int left, int top, int width, int height) {
    has_bounds_ = true;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
  }
  void ApplyFont();
  void ApplyCursor();
  void ScaleFont(const DesignScale& scale);

 private:
  friend class TWinControl;
  GObjectPtr<GtkWidget> widget_;
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool has_bounds_ = false;  // a control the toolkit sizes keeps doing so when scaled
  bool enabled_ = true;
  bool visible_ = true;
  bool keeps_left_to_right_ = false;
  std::string caption_;
  TFont font_;
  TCursor cursor_ = 0;
  int tab_order_ = -1;
};

// A control that holds other controls at fixed positions in its client area.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;
  const char* ClassName() const override { return "TWinControl"; }
  const std::vector<TControl*>& Controls() const { return children_; }
  int ClientWidth() const { return Width(); }

  // Gives the keyboard focus chain the order of the children's tab orders, at every level.
  void ApplyTabOrder();
  // Mirrors the children horizontally: each left edge becomes the client width minus the old
  // left edge and width. With all_levels the children's children are mirrored too.
  void FlipChildren(bool all_levels);

  // Docking, for a splitter among the children: the child docked to the left just before
  // `control`, and giving such a child a new width within the container's rules. A container
  // that docks nothing has no such child and changes nothing.
  virtual TControl* DockedBefore(const TControl*) const { return nullptr; }
  virtual void SetDockedWidth(TControl*, int) {}

 protected:
  // `widget` is the control; `container` (a GtkFixed inside it, or the widget itself) holds
  // the children.
  TWinControl(TComponent* owner, std::string_view name, GtkWidget* widget, GtkWidget* container);
  GtkWidget* Container() const { return container_; }

 private:
  friend class TControl;
  GtkWidget* container_;
  std::vector<TControl*> children_;
};
