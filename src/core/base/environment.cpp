// The process environment.
#include "core/base/environment.h"

#include <glib.h>

#include "core/base/glib_ownership.h"

// Reads environment variables and the executable's own link through GLib, turning a null result
// into an empty string.
std::string EnvironmentVariable(std::string_view name) {
  const char* value = g_getenv(std::string(name).c_str());
  return value != nullptr ? value : "";
}

std::string ExecutablePath() { return TakeGText(g_file_read_link("/proc/self/exe", nullptr)); }
