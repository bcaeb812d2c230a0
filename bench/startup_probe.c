/* Preloaded into a program under measurement (LD_PRELOAD) to note when its own 100 ms timer
 * first fires and when it first paints a window, so start-up can be timed from outside
 * without a hook in the program itself, and to count that timer's ticks.
 *
 * Timer: g_timeout_add is wrapped. A call with a 100 ms interval made from the main executable
 * (not from a library such as GTK) gets its callback wrapped; the first time such a callback
 * runs, "<armed> <tick start> <tick end>" goes to $STARTUP_PROBE_PREFIX.tick. Every tick adds
 * one to a 64-bit counter in the file $STARTUP_PROBE_PREFIX.count, which is mapped into
 * memory, so counting costs the program no system call.
 * Paint: gdk_event_handler_set is wrapped (GTK installs its dispatcher through it); after the
 * first expose event has been handled, "<start> <end>" goes to $STARTUP_PROBE_PREFIX.paint.
 * Both GTK 2 and GTK 3 hand their expose events to that dispatcher.
 * Shown: when the window's first round of painting was through goes to
 * $STARTUP_PROBE_PREFIX.shown. GTK 2 paints while it handles the expose events, so that is the
 * end of the first event, from the first expose on, after which no event was waiting. GTK 3
 * paints in its frame clock's paint phase, handing the expose events out from inside it, and
 * puts the frame on screen only after them; there it is the end of the last frame, from the
 * first expose on, painted before the main loop first had nothing left to do.
 *
 * Stamps are CLOCK_MONOTONIC nanoseconds; the driver takes its own stamp of the same clock just
 * before it starts the program. Each file is written under a side name and renamed, so the
 * driver never reads half a line. */
#define _GNU_SOURCE
#include "probe_support.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gdk/gdk.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef guint (*TimeoutAddFunc)(guint, GSourceFunc, gpointer);
typedef void (*EventHandlerSetFunc)(GdkEventFunc, gpointer, GDestroyNotify);

typedef struct {
  GSourceFunc func;
  gpointer data;
  long long armed_ns;
} WrappedTimer;

static int tick_written = 0;
static int paint_written = 0;
static int shown_written = 0;
static volatile uint64_t* tick_count = NULL;
static GdkEventFunc program_event_handler = NULL;
static gpointer program_event_data = NULL;

static long long NowNs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void WriteStamps(const char* suffix, const char* line, int length) {
  const char* prefix = getenv("STARTUP_PROBE_PREFIX");
  if (prefix == NULL) return;
  char path[4096];
  snprintf(path, sizeof path, "%s.%s", prefix, suffix);
  WriteWholeFile(path, line, length);
}

/* ---- the ticks --------------------------------------------------------------------------- */

static void MapTickCount(void) {
  const char* prefix = getenv("STARTUP_PROBE_PREFIX");
  if (prefix == NULL) return;
  char path[4096];
  snprintf(path, sizeof path, "%s.count", prefix);
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  if (ftruncate(fd, sizeof(uint64_t)) == 0) {
    void* memory = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory != MAP_FAILED) tick_count = memory;
  }
  close(fd);
}

static gboolean ProbedTick(gpointer data) {
  WrappedTimer* timer = data;
  if (tick_count != NULL) ++*tick_count;
  if (tick_written) return timer->func(timer->data);
  const long long start_ns = NowNs();
  const gboolean again = timer->func(timer->data);
  const long long end_ns = NowNs();
  tick_written = 1;
  char line[96];
  const int length =
      snprintf(line, sizeof line, "%lld %lld %lld\n", timer->armed_ns, start_ns, end_ns);
  WriteStamps("tick", line, length);
  return again;
}

guint g_timeout_add(guint interval, GSourceFunc function, gpointer data) {
  static TimeoutAddFunc real = NULL;
  if (real == NULL) real = (TimeoutAddFunc)dlsym(RTLD_NEXT, "g_timeout_add");
  if (interval != 100 || tick_written) return real(interval, function, data);
  if (!CalledFromMainProgram(__builtin_return_address(0))) return real(interval, function, data);
  if (tick_count == NULL) MapTickCount();
  WrappedTimer* timer = g_new(WrappedTimer, 1); /* freed with the source */
  timer->func = function;
  timer->data = data;
  timer->armed_ns = NowNs();
  return g_timeout_add_full(G_PRIORITY_DEFAULT, interval, ProbedTick, timer, g_free);
}

/* ---- the first paint --------------------------------------------------------------------- */

static void WriteShownWhenIdle(long long start_ns, long long end_ns) {
  if (gdk_events_pending()) return;
  shown_written = 1;
  char line[64];
  const int length = snprintf(line, sizeof line, "%lld %lld\n", start_ns, end_ns);
  WriteStamps("shown", line, length);
}

#if GTK_MAJOR_VERSION >= 3
static long long frame_start_ns = 0;
static long long frame_end_ns = 0;
static guint idle_source = 0;

/* Runs once the main loop has nothing more urgent to do: no event, no frame and no timer is
 * ready. The last frame painted before that is the one that finished the first round. */
static gboolean WriteShownOnIdle(gpointer data) {
  (void)data;
  idle_source = 0;
  shown_written = 1;
  char line[64];
  const int length = snprintf(line, sizeof line, "%lld %lld\n", frame_start_ns, frame_end_ns);
  WriteStamps("shown", line, length);
  return G_SOURCE_REMOVE;
}

/* Connected after GDK's own handler, which has then put the frame on screen. Events GDK keeps
 * to itself never reach the dispatcher, so waiting for the main loop to fall idle tells when
 * nothing more is coming better than looking at the event queue does. */
static void ProbedAfterPaint(GdkFrameClock* clock, gpointer data) {
  (void)data;
  if (shown_written) {
    g_signal_handlers_disconnect_by_func(clock, (gpointer)ProbedAfterPaint, NULL);
    return;
  }
  frame_start_ns = NowNs();
  gdk_flush();
  frame_end_ns = NowNs();
  if (idle_source == 0) idle_source = g_idle_add_full(G_PRIORITY_LOW, WriteShownOnIdle, NULL, NULL);
}

static void WatchFrames(GdkWindow* window) {
  GdkFrameClock* clock = window == NULL ? NULL : gdk_window_get_frame_clock(window);
  if (clock != NULL) g_signal_connect(clock, "after-paint", G_CALLBACK(ProbedAfterPaint), NULL);
}

/* The frames, not the events, end the first round of painting. */
static int MayEndFirstRound(const GdkEvent* event) {
  (void)event;
  return 0;
}
#else
static void WatchFrames(GdkWindow* window) { (void)window; }

static int MayEndFirstRound(const GdkEvent* event) {
  (void)event;
  return 1;
}
#endif

static void ProbedEventHandler(GdkEvent* event, gpointer data) {
  (void)data;
  if (shown_written) {
    program_event_handler(event, program_event_data);
    return;
  }
  const long long start_ns = NowNs();
  program_event_handler(event, program_event_data);
  if (!paint_written && event->type != GDK_EXPOSE) return;
  /* The paint has reached the server's queue, not only the client's buffer. */
  gdk_flush();
  const long long end_ns = NowNs();
  if (!paint_written) {
    paint_written = 1;
    char line[64];
    const int length = snprintf(line, sizeof line, "%lld %lld\n", start_ns, end_ns);
    WriteStamps("paint", line, length);
    WatchFrames(event->expose.window);
  }
  if (MayEndFirstRound(event)) WriteShownWhenIdle(start_ns, end_ns);
}

void gdk_event_handler_set(GdkEventFunc func, gpointer data, GDestroyNotify notify) {
  static EventHandlerSetFunc real = NULL;
  if (real == NULL) real = (EventHandlerSetFunc)dlsym(RTLD_NEXT, "gdk_event_handler_set");
  if (func == NULL) {
    real(func, data, notify);
    return;
  }
  program_event_handler = func;
  program_event_data = data;
  real(ProbedEventHandler, data, notify);
}
