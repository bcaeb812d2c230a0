// Probes the GUI tests share: waiting for the toolkit, where a control really sits on a tab
// sheet, pointer events for the splitter, resizing a window, opening an About window.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>

#include "app/about.h"
#include "app/view.h"
#include "platform/menu.h"
#include "platform/page_control.h"
#include "platform/splitter.h"
#include "running_program.h"
#include "widget_geometry.h"

// Runs the main loop until the condition holds; false if it never does within two seconds.
inline bool WaitFor(const std::function<bool()>& condition) {
  const gint64 deadline = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
  while (!condition()) {
    if (g_get_monotonic_time() > deadline) return false;
    RunningProgram::DrainEvents();
    g_usleep(5000);
  }
  return true;
}

struct Box {
  int left, top, width, height;
  int right_gap, bottom_gap;  // to the sheet's right and bottom edges
};

// Where the toolkit really put a control on its tab sheet.
inline Box OnSheet(const TControl* control, const TTabSheet* sheet) {
  const GtkAllocation child = AllocationOf(control->Widget());
  const GtkAllocation page = AllocationOf(sheet->Widget());
  const int left = child.x - page.x, top = child.y - page.y;
  return {left,
          top,
          child.width,
          child.height,
          page.width - left - child.width,
          page.height - top - child.height};
}

// Pointer events on the splitter's own window, at a horizontal screen position.
inline void SendToSplitter(TSplitter* splitter, GdkEventType type, int x_root) {
  GdkEvent* event = gdk_event_new(type);
  GdkWindow* window = gtk_widget_get_window(splitter->Widget());
  if (type == GDK_MOTION_NOTIFY) {
    event->motion.window = GDK_WINDOW(g_object_ref(window));
    event->motion.x_root = x_root;
    event->motion.state = GDK_BUTTON1_MASK;
    event->motion.time = GDK_CURRENT_TIME;
  } else {
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.x_root = x_root;
    event->button.button = 1;
    event->button.time = GDK_CURRENT_TIME;
  }
  gtk_widget_event(splitter->Widget(), event);
  gdk_event_free(event);
}

inline void Resize(TForm* form, int width, int height) {
  gtk_window_resize(GTK_WINDOW(form->Widget()), width, height);
  WaitFor([&] {
    return AllocationOf(form->Widget()).width == width &&
           AllocationOf(form->Widget()).height == height;
  });
}

// Help > About, as the menu runs it; the new window is the newest the working window owns.
inline TFormAbout* OpenAboutFrom(TFormView* view) {
  gtk_menu_item_activate(GTK_MENU_ITEM(view->MenuItem_HelpAbout->Widget()));
  auto* about = dynamic_cast<TFormAbout*>(view->Components(view->ComponentCount() - 1));
  EXPECT_NE(about, nullptr);
  if (about != nullptr) {
    EXPECT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(about->Widget()); }));
  }
  return about;
}
