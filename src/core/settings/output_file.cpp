// Finding where a write goes and writing there: whole replacement or a stream.
#include "core/settings/output_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/glib_ownership.h"

namespace {

// Enough for any sane chain of links; the kernel stops at the same depth.
constexpr int kMaxSymbolicLinks = 40;

std::string FolderOf(const std::string& path) {
  return TakeGText(g_path_get_dirname(path.c_str()));
}

// The file a replacement writes: `path` itself, or the name its chain of symbolic links ends
// in, so that a link stays a link. The end may not exist yet.
std::optional<std::string> EndOfLinks(const std::string& path, std::string& reason) {
  std::string current = path;
  for (int links = 0; links <= kMaxSymbolicLinks; ++links) {
    GStatBuf status;
    if (g_lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return current;
      reason = g_strerror(errno);
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return current;
    GError* error = nullptr;
    const GTextPtr target(g_file_read_link(current.c_str(), &error));
    if (!target) {
      reason = GErrorPtr(error)->message;
      return std::nullopt;
    }
    current = g_path_is_absolute(target.get())
                  ? std::string(target.get())
                  : TakeGText(g_build_filename(FolderOf(current).c_str(), target.get(), nullptr));
  }
  reason = g_strerror(ELOOP);
  return std::nullopt;
}

bool WriteAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteStream(const std::string& path, std::string_view contents, std::string& reason) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    reason = g_strerror(errno);
    return false;
  }
  bool done = WriteAll(descriptor, contents);
  int failure = done ? 0 : errno;
  if (close(descriptor) != 0 && done) {
    done = false;
    failure = errno;
  }
  if (!done) reason = g_strerror(failure);
  return done;
}

bool ReplaceWhole(const std::string& path, std::string_view contents, std::string& reason) {
  GStatBuf old_status;
  const bool replacing = g_stat(path.c_str(), &old_status) == 0;
  std::string temporary = TakeGText(g_build_filename(
      FolderOf(path).c_str(),
      (".tavik-" + TakeGText(g_path_get_basename(path.c_str())) + "-XXXXXX").c_str(), nullptr));
  const int descriptor = g_mkstemp_full(temporary.data(), O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    reason = g_strerror(errno);
    return false;
  }
  bool done = WriteAll(descriptor, contents);
  if (done && replacing) {
    // The new file takes the old one's permissions and, where we may, its owner.
    done = fchmod(descriptor, old_status.st_mode & 07777) == 0;
    if (done && (old_status.st_uid != geteuid() || old_status.st_gid != getegid())) {
      if (fchown(descriptor, old_status.st_uid, old_status.st_gid) != 0) {
        // Only root may give a file away; anyone else's copy stays theirs, as any editor's.
      }
    }
  }
  // On the disk before the rename, so that a crash leaves the old file or the new one, never
  // an empty one.
  done = done && fsync(descriptor) == 0;
  int failure = done ? 0 : errno;
  if (close(descriptor) != 0 && done) {
    done = false;
    failure = errno;
  }
  if (done) {
    if (g_rename(temporary.c_str(), path.c_str()) == 0) return true;
    failure = errno;
  }
  g_unlink(temporary.c_str());
  reason = g_strerror(failure);
  return false;
}

}  // namespace

std::optional<OutputTarget> FindOutputTarget(const std::string& path, bool folder_may_be_missing,
                                             std::string& reason) {
  if (path.empty()) {
    reason = "no file name was given";
    return std::nullopt;
  }
  OutputTarget target;
  GStatBuf status;
  if (g_stat(path.c_str(), &status) == 0) {
    target.exists = true;
    target.device = status.st_dev;
    target.inode = status.st_ino;
    if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode)) {
      target.path = path;
      target.is_stream = true;
      return target;
    }
    if (S_ISDIR(status.st_mode)) {
      reason = "it is a folder";
      return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
      reason = "it is neither a regular file nor a character device or FIFO";
      return std::nullopt;
    }
    // A file nobody may write was made read-only on purpose; even root leaves it alone.
    if ((status.st_mode & 0222) == 0) {
      reason = "it is read-only";
      return std::nullopt;
    }
    if (g_access(path.c_str(), W_OK) != 0) {
      reason = g_strerror(errno);
      return std::nullopt;
    }
  } else if (errno != ENOENT) {
    reason = g_strerror(errno);
    return std::nullopt;
  }
  std::optional<std::string> file = EndOfLinks(path, reason);
  if (!file) return std::nullopt;
  target.path = std::move(*file);
  if (!target.exists && !folder_may_be_missing) {
    GStatBuf folder;
    if (g_stat(FolderOf(target.path).c_str(), &folder) != 0) {
      reason = g_strerror(errno);
      return std::nullopt;
    }
  }
  return target;
}

bool IsTargetFile(const OutputTarget& target, const std::string& path) {
  GStatBuf status;
  return target.exists && g_stat(path.c_str(), &status) == 0 && status.st_dev == target.device &&
         status.st_ino == target.inode;
}

bool WriteOutput(const OutputTarget& target, std::string_view contents, std::string& reason) {
  return target.is_stream ? WriteStream(target.path, contents, reason)
                          : ReplaceWhole(target.path, contents, reason);
}
