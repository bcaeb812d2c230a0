// Reading a whole file into memory with a size cap.
#include "core/base/file_bytes.h"

#include <glib.h>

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

bool RegularFileExists(const std::string& path) {
  return g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR);
}
