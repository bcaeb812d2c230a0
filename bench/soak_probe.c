/* Preloaded into the program during a soak run (LD_PRELOAD) to count how often its own 100 ms
 * timer really fires, so a run can tell a program that keeps ticking from one that is stuck or
 * falling behind, without a hook in the program itself.
 *
 * g_timeout_add is wrapped. A call with a 100 ms interval made from the main executable (not
 * from a library such as GTK) gets its callback wrapped; every callback run is counted, and
 * every 10th one the running count goes to the file named by $SOAK_PROBE_FILE as one line.
 * The file is written under a side name and renamed, so the driver never reads half a line. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <glib.h>
#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef guint (*TimeoutAddFunc)(guint, GSourceFunc, gpointer);

typedef struct {
  GSourceFunc func;
  gpointer data;
} WrappedTimer;

static unsigned long long tick_count = 0;

static void WriteCount(void) {
  const char* path = getenv("SOAK_PROBE_FILE");
  if (path == NULL) return;
  char side[4096 + 8];
  snprintf(side, sizeof side, "%s.part", path);
  const int fd = open(side, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  char line[32];
  const int length = snprintf(line, sizeof line, "%llu\n", tick_count);
  const ssize_t written = write(fd, line, (size_t)length);
  close(fd);
  if (written == length) rename(side, path);
}

struct AddressQuery {
  ElfW(Addr) address;
  int found;
};

/* dl_iterate_phdr reports the main executable first; only its loaded segments are looked at. */
static int InMainProgram(struct dl_phdr_info* info, size_t size, void* data) {
  struct AddressQuery* query = data;
  (void)size;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)* header = &info->dlpi_phdr[i];
    if (header->p_type != PT_LOAD) continue;
    const ElfW(Addr) start = info->dlpi_addr + header->p_vaddr;
    if (query->address >= start && query->address < start + header->p_memsz) query->found = 1;
  }
  return 1;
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
  struct AddressQuery query = {(ElfW(Addr))__builtin_return_address(0), 0};
  dl_iterate_phdr(InMainProgram, &query);
  if (!query.found) return real(interval, function, data);
  WrappedTimer* timer = g_new(WrappedTimer, 1); /* freed with the source */
  timer->func = function;
  timer->data = data;
  return g_timeout_add_full(G_PRIORITY_DEFAULT, interval, CountedTick, timer, g_free);
}
