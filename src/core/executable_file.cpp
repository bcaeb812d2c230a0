// Reads the name and version the running program carries in its own executable file.
#include "core/executable_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdint>
#include <memory>
#include <span>

#include "core/elf_section_reader.h"
#include "core/glib_ownership.h"
#include "core/version_record.h"

namespace {

// Far above any build of the program; a larger file is not ours to load into memory.
constexpr goffset kMaximumExecutableSize = goffset{256} * 1024 * 1024;

}  // namespace

ExecutableVersion ReadExecutableVersion(const std::string& path) {
  ExecutableVersion version;
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size > kMaximumExecutableSize)
    return version;
  gchar* contents = nullptr;
  gsize length = 0;
  // The file may have changed since the size check; the bytes read are checked alone anyway.
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return version;
  const GTextPtr owned(contents);
  const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(contents), length);

  const auto record = FindElfSection(file, kVersionRecordSectionName);
  if (!record) return version;
  version.ProductName = VersionRecordValue(*record, "ProductName").value_or("");
  version.FileVersion = VersionRecordValue(*record, "FileVersion").value_or("");
  return version;
}

ExecutableVersion ReadOwnExecutableVersion() {
  // The kernel's link names the very file that was started, wherever it was started from.
  return ReadExecutableVersion("/proc/self/exe");
}
