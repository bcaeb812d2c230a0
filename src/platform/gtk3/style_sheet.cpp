// The program's one style sheet on GTK 3.
#include "platform/gtk3/style_sheet.h"

#include <gtk/gtk.h>

#include <string>

void AddStyleRules(std::string_view rules) {
  static GtkCssProvider* provider = nullptr;
  static std::string sheet;
  if (provider == nullptr) {
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_USER + 1);
  }
  // Rules come a handful at a time over the whole run (one per font and colour in use), so the
  // sheet is simply read again whole.
  sheet.append(rules);
  gtk_css_provider_load_from_data(provider, sheet.c_str(), -1, nullptr);
}
