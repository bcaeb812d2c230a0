// Menu bar and items over GtkMenuBar and GtkMenuItem.
#include "platform/menu.h"

#include <gtk/gtk.h>

// Builds a menu bar and its items over GTK widgets. An item attaches itself while it is
// constructed, to the bar or to its parent item's sub-menu, which is created when the first child
// needs it; so the parent has to exist first. Both destructors call DestroyComponents before they
// destroy their own widget.
TMainMenu::TMainMenu(TComponent* owner, std::string_view name)
    : TComponent(owner, name), bar_(GObjectPtr<GtkWidget>::Sink(gtk_menu_bar_new())) {}

TMainMenu::~TMainMenu() {
  DestroyComponents();
  gtk_widget_destroy(Widget());
}

// separator_ is declared before item_ and so is already set when item_'s initializer chooses the
// widget by it; the declarations must keep that order.
TMenuItem::TMenuItem(TComponent* owner, std::string_view name, TMainMenu* parent_menu,
                     TMenuItem* parent_item, std::string_view design_caption)
    : TComponent(owner, name),
      caption_(design_caption),
      separator_(design_caption == "-"),
      item_(GObjectPtr<GtkWidget>::Sink(separator_ ? gtk_separator_menu_item_new()
                                                   : gtk_menu_item_new_with_label(""))) {
  if (!separator_)
    gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(Widget()))), caption_.c_str());
  GtkWidget* shell = parent_item != nullptr ? parent_item->SubMenu() : parent_menu->Widget();
  gtk_menu_shell_append(GTK_MENU_SHELL(shell), Widget());
  gtk_widget_show(Widget());
  g_signal_connect(Widget(), "activate", G_CALLBACK(+[](GtkMenuItem*, TMenuItem* self) {
                     // Items that open a sub-menu do nothing themselves.
                     if (self->submenu_ == nullptr && self->OnClick) self->OnClick(self);
                   }),
                   this);
}

TMenuItem::~TMenuItem() {
  DestroyComponents();
  g_signal_handlers_disconnect_matched(Widget(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  gtk_widget_destroy(Widget());
}

void TMenuItem::SetCaption(std::string_view caption) {
  caption_ = caption;
  // The kind of item is fixed at construction: a separator stores a new caption without showing
  // it, and setting "-" later does not make a separator.
  if (separator_) return;
  gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(Widget()))), caption_.c_str());
}

GtkWidget* TMenuItem::SubMenu() {
  if (submenu_ == nullptr) {
    submenu_ = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(Widget()), submenu_);
  }
  return submenu_;
}
