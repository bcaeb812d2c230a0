/* Preloaded into the program during a soak run (LD_PRELOAD) to count how often its own 100 ms
 * timer really fires, so a run can tell a program that keeps ticking from one that is stuck or
 * falling behind, without a hook in the program itself.
 *
 * g_timeout_add is wrapped. A call with a 100 ms interval made from the main executable (not
 * from a library such as GTK) gets its callback wrapped; every callback run is counted, and
 * every 10th one the running count goes to the file named by $SOAK_PROBE_FILE as one line.
 * The file is written under a side name and renamed, so the driver never reads half a line. */
#define _GNU_SOURCE
#include "probe_support.h"

#include <dlfcn.h>
#include <glib.h>
#include <stdio.h>
#include <stdlib.h>

typedef guint (*TimeoutAddFunc)(guint, GSourceFunc, gpointer);

typedef struct {
  GSourceFunc func;
  gpointer data;
} WrappedTimer;

static unsigned long long tick_count = 0;

static void WriteCount(void) {
  const char* path = getenv("SOAK_PROBE_FILE");
  if (path == NULL) return;
  char line[32];
  const int length = snprintf(line, sizeof line, "%llu\n", tick_count);
  WriteWholeFile(path, line, length);
}

static gboolean CountedTick(gpointer data) {
  WrappedTimer* timer = data;
  const gboolean again = timer->func(timer->data);
  ++tick_count;
  if (tick_count % 10 == 0) WriteCount();
  return again;
}

guint g_timeout_add(guint interval, GSourceFunc function, gpointer data) {
  static TimeoutAddFunc real = NULL;
  if (real == NULL) real = (TimeoutAddFunc)dlsym(RTLD_NEXT, "g_timeout_add");
  if (interval != 100) return real(interval, function, data);
  if (!CalledFromMainProgram(__builtin_return_address(0))) return real(interval, function, data);
  WrappedTimer* timer = g_new(WrappedTimer, 1); /* freed with the source */
  timer->func = function;
  timer->data = data;
  return g_timeout_add_full(G_PRIORITY_DEFAULT, interval, CountedTick, timer, g_free);
}
