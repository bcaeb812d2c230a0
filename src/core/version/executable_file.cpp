// Reads the name and version the running program carries in its own executable file.
#include "core/version/executable_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdint>
#include <memory>
#include <span>

#include "core/base/glib_ownership.h"
#include "core/version/elf_section_reader.h"
#include "core/version/version_record.h"

namespace {

// Far above any build of the program; a larger file is not the program's own.
constexpr goffset kMaximumExecutableSize = goffset{256} * 1024 * 1024;

}  // namespace

ExecutableVersion ReadExecutableVersion(const std::string& path) {
  ExecutableVersion version;
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_size > kMaximumExecutableSize)
    return version;
  // Mapped, not read: only the pages the headers and the record lie on are brought in, where
  // reading would hold the whole file (several megabytes with debugging data) at once. The
  // running program's own file cannot be truncated under the mapping (the kernel refuses to
  // write to an executable in use); the bytes mapped are checked alone anyway.
  const std::unique_ptr<GMappedFile, Releaser<GMappedFile, g_mapped_file_unref>> mapped(
      g_mapped_file_new(path.c_str(), FALSE, nullptr));
  if (!mapped) return version;
  const std::span<const uint8_t> file(
      reinterpret_cast<const uint8_t*>(g_mapped_file_get_contents(mapped.get())),
      g_mapped_file_get_length(mapped.get()));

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
