// One-line failure reports on stderr.
#include "core/base/failure_report.h"

#include <glib.h>

#include <cstdio>

// Prints one prefixed line to stderr; the precision in %.*s bounds `line`, which need not be
// null-terminated.
void ReportFailure(std::string_view line) {
  const char* program = g_get_prgname();
  std::fprintf(stderr, "%s: %.*s\n", program != nullptr ? program : "tavik",
               static_cast<int>(line.size()), line.data());
}
