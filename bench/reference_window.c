/* The yardstick for start-up, memory and idle cost: the least a GTK program with a window, one
 * label and a 100 ms timer can do. It is built on the toolkit the build chose, GTK 2 or GTK 3
 * (the same code compiles on both), so that each build of the program meets its own. Nothing here
 * should be tuned beyond what a plain program would write, or the comparison stops meaning
 * anything.
 *
 * With --still the timer fires as often but changes nothing: what waking every 100 ms costs on
 * this machine by itself (the event loop's wake-up and the kernel's timer and poll work), the
 * floor under any program's tick. */
#include <gtk/gtk.h>
#include <string.h>

static gboolean StillTick(gpointer data) {
  (void)data;
  return TRUE;
}

static gboolean Tick(gpointer data) {
  static guint count = 0;
  gchar text[16];
  g_snprintf(text, sizeof text, "%u", ++count);
  gtk_label_set_text(GTK_LABEL(data), text);
  return TRUE;
}

int main(int argc, char** argv) {
  GtkWidget* window;
  GtkWidget* label;
  const gboolean still = argc > 1 && strcmp(argv[argc - 1], "--still") == 0;

  if (!gtk_init_check(&argc, &argv)) {
    g_printerr("%s: cannot open the display\n", argv[0]);
    return 1;
  }
  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "reference");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  label = gtk_label_new("0");
  gtk_container_add(GTK_CONTAINER(window), label);
  gtk_widget_show_all(window);
  g_timeout_add(100, still ? StillTick : Tick, label);
  gtk_main();
  return 0;
}
