// The menu bar of a form and its items; an item captioned "-" is a separator line.
#pragma once

#include "core/base/glib_ownership.h"
#include "platform/component.h"
#include "platform/gtk_forward.h"

class TMenuItem;

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* owner, std::string_view name);
  ~TMainMenu() override;
  const char* ClassName() const override { return "TMainMenu"; }
  GtkWidget* Widget() const { return bar_.get(); }

 private:
  GObjectPtr<GtkWidget> bar_;
};

class TMenuItem : public TComponent {
 public:
  // `parent_menu` is the menu bar for top-level items; `parent_item` the item whose sub-menu
  // holds this one (exactly one of the two is given).
  TMenuItem(TComponent* owner, std::string_view name, TMainMenu* parent_menu,
            TMenuItem* parent_item, std::string_view design_caption = {});
  ~TMenuItem() override;
  const char* ClassName() const override { return "TMenuItem"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);
  bool IsSeparator() const { return separator_; }
  GtkWidget* Widget() const { return item_.get(); }

  TNotifyEvent OnClick;

 private:
  GtkWidget* SubMenu();
  std::string caption_;
  bool separator_;
  GObjectPtr<GtkWidget> item_;
  GtkWidget* submenu_ = nullptr;
};
