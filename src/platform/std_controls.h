// The standard controls the windows use: label, edit, buttons, panel, bevel.
#pragma once

#include <cstdint>
#include <functional>

#include "core/base/glib_ownership.h"
#include "platform/control.h"

typedef struct _GtkLabel GtkLabel;

class TLabel : public TControl {
 public:
  TLabel(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TLabel"; }
  void SetAlignment(TAlignment alignment);
  // A label drawn in a window of its own, painted with the window's own background: redrawing
  // a caption that changes often then touches only this label, not every control around it.
  void SetOwnWindow(bool own);

  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

 protected:
  GtkWidget* TextWidget() const override { return label_; }
  void ApplyCaption() override;

 private:
  GtkWidget* label_;
  bool pressed_ = false;
};

class TEdit : public TControl {
 public:
  TEdit(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TEdit"; }
  std::string Text() const;
  void SetText(std::string_view text);
  void SetMaxLength(int length);
  // Typing and pasting accept digits only; text set by the program is taken as it is.
  void SetNumbersOnly(bool numbers_only) { numbers_only_ = numbers_only; }
  void SetAlignment(TAlignment alignment);

  TNotifyEvent OnChange;

 private:
  static void OnInsertText(GtkWidget* entry, const char* text, int length, int* position,
                           TEdit* self);
  bool numbers_only_ = false;
};

// Check box and radio button share the checked state and its change event.
class TButtonControl : public TControl {
 public:
  bool Checked() const;
  // Setting the state runs OnChange when it changes, as a click would.
  virtual void SetChecked(bool checked);
  TNotifyEvent OnChange;

 protected:
  TButtonControl(TComponent* owner, std::string_view name, GtkWidget* widget);
  GtkWidget* TextWidget() const override;
  void ApplyCaption() override;
};

class TCheckBox : public TButtonControl {
 public:
  TCheckBox(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TCheckBox"; }
};

// Radio buttons form one group per parent: checking one unchecks its siblings. A group may
// have no checked member: a new group has none, and unchecking its checked member leaves none.
class TRadioButton : public TButtonControl {
 public:
  TRadioButton(TComponent* owner, std::string_view name, TWinControl* parent);
  const char* ClassName() const override { return "TRadioButton"; }
  void SetChecked(bool checked) override;

 private:
  TRadioButton(TComponent* owner, std::string_view name, TWinControl* parent,
               GObjectPtr<GtkWidget> none_checked);
  static GObjectPtr<GtkWidget> NoneCheckedMemberFor(TWinControl* parent);
  // An arrow key (a GtkDirectionType) going past the group's last member in its direction
  // moves round to the member at the other end and checks it, as GTK 2 does by itself and GTK 3
  // does not. False when the toolkit is to move the focus.
  bool GoRoundAtGroupEnd(int direction);
  // A member of the group that is never shown and checked exactly while no visible member
  // is: the toolkit never unchecks a radio button except by checking another of its group.
  GObjectPtr<GtkWidget> none_checked_;
};

class TButton : public TControl {
 public:
  TButton(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TButton"; }
  TNotifyEvent OnClick;

 protected:
  GtkWidget* TextWidget() const override;
  void ApplyCaption() override;
};

class TPanel : public TWinControl {
 public:
  TPanel(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TPanel"; }
};

enum TBevelShape { bsBox, bsFrame };

class TBevel : public TControl {
 public:
  TBevel(TComponent* owner, std::string_view name, TBevelShape shape);
  const char* ClassName() const override { return "TBevel"; }
};
