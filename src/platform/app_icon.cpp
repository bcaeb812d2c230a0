// The windows' icon, handed to the window manager straight from plain embedded pixels.
//
// The toolkit's own default icon is not used: on every window it realizes, GTK 2 would also
// render the icon into an old-style WM_HINTS pixmap, and the drawing behind that keeps GDK's
// scratch images in X shared memory (192 KiB) for the rest of the run, for window managers
// that no longer exist. Window managers of this century read _NET_WM_ICON, which is written
// here for every top-level window as it is realized. Other window systems have no such
// property: there the desktop entry names the icon.
#include "platform/app_icon.h"

#include <gtk/gtk.h>

#include <vector>

#include "platform/window_system.h"

namespace {

constexpr size_t kHeaderBytes = 8;
// Larger than any icon a window manager shows; a bound keeps the size arithmetic small.
constexpr uint32_t kLargestSide = 1024;

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

bool IsIconPicture(std::span<const uint8_t> pixel_bytes) {
  if (pixel_bytes.size() < kHeaderBytes) return false;
  const uint32_t width = BigEndian32(pixel_bytes.data());
  const uint32_t height = BigEndian32(pixel_bytes.data() + 4);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
  return pixel_bytes.size() == kHeaderBytes + size_t{width} * height * 4;
}

// The picture of the icon now in use, checked; empty until one is set.
std::span<const uint8_t> current_icon;

// The property holds the width, the height, then one non-premultiplied ARGB value per pixel, row
// by row. Xlib takes 32-bit items as the client's longs, whatever their size.
void WriteIconProperty(GdkWindow* window) {
  const uint8_t* pixel = current_icon.data() + kHeaderBytes;
  const uint8_t* const end = current_icon.data() + current_icon.size();
  std::vector<gulong> items;
  items.reserve(2 + (current_icon.size() - kHeaderBytes) / 4);
  items.push_back(BigEndian32(current_icon.data()));
  items.push_back(BigEndian32(current_icon.data() + 4));
  for (; pixel != end; pixel += 4) {
    items.push_back(gulong{pixel[3]} << 24 | gulong{pixel[0]} << 16 | gulong{pixel[1]} << 8 |
                    pixel[2]);
  }
  gdk_property_change(window, gdk_atom_intern_static_string("_NET_WM_ICON"),
                      gdk_atom_intern_static_string("CARDINAL"), 32, GDK_PROP_MODE_REPLACE,
                      reinterpret_cast<const guchar*>(items.data()),
                      static_cast<int>(items.size()));
}

// Menus, tooltips and other pop-ups are no windows the window manager decorates.
bool CarriesIcon(GtkWidget* widget) {
  return GTK_IS_WINDOW(widget) &&
         gtk_window_get_window_type(GTK_WINDOW(widget)) == GTK_WINDOW_TOPLEVEL &&
         gtk_widget_get_realized(widget) && IsX11Display(gtk_widget_get_display(widget));
}

// "realize" runs the widget's own handler first, so the hook sees the X window already made
// (and GTK's empty icon property already written) and before the window is shown.
gboolean OnWidgetRealized(GSignalInvocationHint*, guint, const GValue* parameters, gpointer) {
  auto* widget = static_cast<GtkWidget*>(g_value_get_object(&parameters[0]));
  if (CarriesIcon(widget)) WriteIconProperty(gtk_widget_get_window(widget));
  return TRUE;  // stays for every later window
}

void WatchRealizedWindows() {
  // The signal is known once the widget class exists, which may not be so before the first
  // widget; classes of built-in types are never unloaded, so the reference may go again.
  const gpointer widget_class = g_type_class_ref(GTK_TYPE_WIDGET);
  g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, OnWidgetRealized,
                             nullptr, nullptr);
  g_type_class_unref(widget_class);
}

}  // namespace

bool SetApplicationIcon(std::span<const uint8_t> pixel_bytes) {
  if (!IsIconPicture(pixel_bytes)) return false;
  if (current_icon.empty()) WatchRealizedWindows();
  current_icon = pixel_bytes;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* widget = static_cast<GtkWidget*>(item->data);
    if (CarriesIcon(widget)) WriteIconProperty(gtk_widget_get_window(widget));
  }
  g_list_free(windows);
  return true;
}
