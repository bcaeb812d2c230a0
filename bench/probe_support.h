/* What the preloaded probes share: telling the program's own calls from a library's, and
 * handing a line to the driver without it ever reading half of one. */
#pragma once

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <fcntl.h>
#include <link.h>
#include <stdio.h>
#include <unistd.h>

struct AddressQuery {
  ElfW(Addr) address;
  int found;
};

/* dl_iterate_phdr reports the main executable first; only its loaded segments are looked at. */
static inline int InMainProgram(struct dl_phdr_info* info, size_t size, void* data) {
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

/* True when `address` (a return address) lies in the main executable, not in a library. */
static inline int CalledFromMainProgram(void* address) {
  struct AddressQuery query = {(ElfW(Addr))address, 0};
  dl_iterate_phdr(InMainProgram, &query);
  return query.found;
}

/* Writes `line` as the whole of `path`: under a side name first, then renamed over it. */
static inline void WriteWholeFile(const char* path, const char* line, int length) {
  char side[4096 + 8];
  snprintf(side, sizeof side, "%s.part", path);
  const int fd = open(side, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  const ssize_t written = write(fd, line, (size_t)length);
  close(fd);
  if (written == length) rename(side, path);
}
