// Build-time tool: writes the program's version record to the file named by its argument,
// to be placed into the executable's version section.
#include <glib.h>

#include <cstdio>

#include "core/version/version_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argc > 0 ? argv[0] : "make_version_record");
    return 2;
  }
  const std::vector<uint8_t> record = BuildVersionRecord(TavikVersionRecordValues());
  if (record.empty()) {
    std::fprintf(stderr, "the version values do not fit a version record\n");
    return 1;
  }
  // Written whole or not at all, so a failed run never leaves a stale-looking output behind.
  GError* error = nullptr;
  if (!g_file_set_contents(argv[1], reinterpret_cast<const char*>(record.data()),
                           static_cast<gssize>(record.size()), &error)) {
    std::fprintf(stderr, "%s\n", error->message);
    g_error_free(error);
    return 1;
  }
  return 0;
}
