// Reading a whole file into memory with a size cap.
#include "core/base/file_bytes.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>

#include "core/base/glib_ownership.h"

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t max_bytes) {
  GError* error = nullptr;
  std::unique_ptr<GIOChannel, Releaser<GIOChannel, g_io_channel_unref>> channel(
      g_io_channel_new_file(path.c_str(), "r", &error));
  if (!channel) {
    g_clear_error(&error);
    return std::nullopt;
  }
  // Raw bytes: the readers decide themselves what is text.
  if (g_io_channel_set_encoding(channel.get(), nullptr, &error) != G_IO_STATUS_NORMAL) {
    g_clear_error(&error);
    return std::nullopt;
  }
  // The size is not asked of the file system first: files such as those under /proc report
  // no size, and a file may grow while it is read. The cap is enforced on what was read.
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    gsize count = 0;
    const GIOStatus status =
        g_io_channel_read_chars(channel.get(), buffer, sizeof buffer, &count, &error);
    if (status == G_IO_STATUS_ERROR) {
      g_clear_error(&error);
      return std::nullopt;
    }
    if (count > max_bytes - bytes.size()) return std::nullopt;
    bytes.append(buffer, count);
    if (status == G_IO_STATUS_EOF) return bytes;
  }
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t max_bytes,
                                           std::string_view too_large, std::string& problem) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0) {
    problem = g_strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(status.st_mode)) {
    problem = "it is a folder";
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    problem = "it is not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(status.st_size) > max_bytes) {
    problem = too_large;
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadFileBytes(path, max_bytes);
  if (!bytes) {
    // Grown past the cap since it was looked at, or unreadable.
    if (g_access(path.c_str(), R_OK) != 0)
      problem = g_strerror(errno);
    else if (g_stat(path.c_str(), &status) == 0 &&
             static_cast<std::size_t>(status.st_size) > max_bytes)
      problem = too_large;
    else
      problem = "it could not be read";
  }
  return bytes;
}

bool RegularFileExists(const std::string& path) {
  return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
}
