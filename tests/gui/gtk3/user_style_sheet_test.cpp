// On GTK 3 a user's own style sheet (~/.config/gtk-3.0/gtk.css) may make every entry, button
// and label taller and wider than the design's controls; the working window keeps its layout.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "app/view.h"
#include "design_places.h"
#include "running_program.h"
#include "widget_geometry.h"

namespace {

// Rules as generous as a user's sheet might have, at the priority the toolkit gives it.
constexpr char kGenerousUserSheet[] =
    "entry, button, checkbutton, radiobutton, label {"
    " min-height: 60px; min-width: 120px; padding: 20px; margin: 10px; }\n";

class UserStyleSheet : public RunningProgram {
 protected:
  void SetUp() override {
    provider_ = gtk_css_provider_new();
    ASSERT_TRUE(gtk_css_provider_load_from_data(provider_, kGenerousUserSheet, -1, nullptr));
    gtk_style_context_add_provider_for_screen(
        gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider_), GTK_STYLE_PROVIDER_PRIORITY_USER);
    RunningProgram::SetUp();
  }
  void TearDown() override {
    RunningProgram::TearDown();
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(),
                                                 GTK_STYLE_PROVIDER(provider_));
    g_object_unref(provider_);
  }

  GtkCssProvider* provider_ = nullptr;
};

TEST_F(UserStyleSheet, EveryControlKeepsItsDesignPlaceAndTheWindowItsSize) {
  DrainEvents();
  ExpectEveryControlAtItsPlace(view_, DesignScale{96, 96});
  int width = 0, height = 0;
  view_->GetClientAllocation(width, height);
  EXPECT_EQ(width, 671);
  EXPECT_EQ(height, 310);
  EXPECT_EQ(AllocationOf(view_->Widget()).width, 671);
}

}  // namespace
