// The process environment.
#include "core/environment.h"

#include <glib.h>

std::string EnvironmentVariable(std::string_view name) {
  // A view may lack the terminating NUL that g_getenv needs.
  const char* value = g_getenv(std::string(name).c_str());
  return value != nullptr ? value : "";
}

std::string ExecutablePath() {
  char* path = g_file_read_link("/proc/self/exe", nullptr);
  if (path == nullptr) return {};
  std::string result(path);
  // The caller owns GLib's buffer; `result` already holds its own copy.
  g_free(path);
  return result;
}
