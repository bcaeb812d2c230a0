// Finding where a write goes and writing there: whole replacement or a stream.
#include "core/settings/output_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>

#include "core/base/glib_ownership.h"
#include "core/base/message_text.h"

namespace {

// Enough for any sane chain of links; the kernel stops at the same depth.
constexpr int kMaxSymbolicLinks = 40;

std::string FolderOf(const std::string& path) {
  return TakeGText(g_path_get_dirname(path.c_str()));
}

// The descriptor a name of the program's own open files stands for: /dev/stdout and its
// kin, /dev/fd/N and /proc/self/fd/N. The kernel would open the file behind such a name
// anew, and a replacement would rename over it, losing what the shell's ">>" keeps.
std::optional<int> DescriptorNamed(std::string_view path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string own_process = "/proc/" + std::to_string(getpid()) + "/fd/";
  for (std::string_view folder :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(own_process)}) {
    if (!path.starts_with(folder)) continue;
    const std::string_view number = path.substr(folder.size());
    int descriptor = -1;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), descriptor);
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
      return std::nullopt;
    return descriptor;
  }
  return std::nullopt;
}

// The file a replacement writes: `path` itself, or the name its chain of symbolic links ends
// in, so that a link stays a link. The end may not exist yet. When a name on the way stands
// for an open descriptor, the chain stops there and `descriptor` holds it.
std::optional<std::string> EndOfLinks(const std::string& path, std::string& reason,
                                      std::optional<int>* descriptor = nullptr) {
  std::string current = path;
  for (int links = 0; links <= kMaxSymbolicLinks; ++links) {
    if (descriptor != nullptr && (*descriptor = DescriptorNamed(current))) return current;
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

bool WriteStream(const OutputTarget& target, std::string_view contents, std::string& reason) {
  if (target.descriptor >= 0) {
    if (WriteAll(target.descriptor, contents)) return true;
    reason = g_strerror(errno);
    return false;
  }
  const int descriptor = open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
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

}  // namespace

bool ReplaceFileWhole(const std::string& path, std::string_view contents, std::string& reason) {
  GStatBuf old_status;
  const bool replacing = g_stat(path.c_str(), &old_status) == 0;
  // Short, whatever the file's own name: a name of 255 bytes is legal, and so must be the
  // file written beside it.
  const std::string folder = FolderOf(path);
  std::string temporary = TakeGText(g_build_filename(folder.c_str(), ".tavik-XXXXXX", nullptr));
  const int descriptor = g_mkstemp_full(temporary.data(), O_RDWR | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    const int failure = errno;
    reason = failure == EACCES || failure == EPERM || failure == EROFS
                 ? "its folder " + Quoted(folder) + " is not writable (" + g_strerror(failure) + ")"
                 : std::string(g_strerror(failure));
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

std::optional<OutputTarget> FindOutputTarget(const std::string& path, bool folder_may_be_missing,
                                             std::string& reason) {
  if (path.empty()) {
    reason = "no file name was given";
    return std::nullopt;
  }
  OutputTarget target;
  std::optional<int> descriptor;
  std::optional<std::string> file = EndOfLinks(path, reason, &descriptor);
  if (!file) return std::nullopt;
  if (descriptor) {
    GStatBuf open_file;
    if (fstat(*descriptor, &open_file) != 0) {
      reason = *descriptor <= 2 ? std::string(g_strerror(errno))
                                : "descriptor " + std::to_string(*descriptor) + " is not open";
      return std::nullopt;
    }
    target.path = path;
    target.is_stream = true;
    target.descriptor = *descriptor;
    target.exists = true;
    target.device = open_file.st_dev;
    target.inode = open_file.st_ino;
    return target;
  }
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

bool WriteOutput(const OutputTarget& target, std::string_view contents, std::string& reason) {
  return target.is_stream ? WriteStream(target, contents, reason)
                          : ReplaceFileWhole(target.path, contents, reason);
}

std::string CanonicalName(const std::string& path) {
  std::string reason;
  const std::string end = EndOfLinks(path, reason).value_or(path);
  std::string rest = TakeGText(g_canonicalize_filename(end.c_str(), nullptr));
  // The deepest folder that exists is resolved, and the names below it that do not exist yet
  // are added as they are: the name stays the same when they are made later.
  // Each name is put in front piece by piece: a literal joined in front of a temporary string
  // is misread by GCC 12 at -O3 as an overlapping copy (-Wrestrict).
  std::string below;
  while (rest != "/") {
    const std::string folder = FolderOf(rest);
    below.insert(0, TakeGText(g_path_get_basename(rest.c_str())));
    below.insert(0, 1, '/');
    rest = folder;
    const std::unique_ptr<char, void (*)(void*)> resolved(realpath(folder.c_str(), nullptr),
                                                          std::free);
    if (resolved) {
      std::string name = std::string_view(resolved.get()) == "/" ? "" : resolved.get();
      name += below;
      return name;
    }
  }
  return below;
}

void InputFiles::Add(const std::string& path, std::string_view what, InputKind kind) {
  File file{path, kind, false, 0, 0, std::string(what)};
  GStatBuf status;
  if (g_stat(path.c_str(), &status) == 0) {
    file.exists = true;
    file.device = status.st_dev;
    file.inode = status.st_ino;
  }
  files_.push_back(std::move(file));
}

std::optional<std::string> InputFiles::Reading(const OutputTarget& target,
                                               std::optional<InputKind> only) const {
  // A stream is no file to replace, yet one of the files read may stand behind it (a
  // descriptor opened on it); its identity still tells. Names are compared as they resolve
  // now, as folders on the way may have been made since.
  const std::string name = target.descriptor >= 0 ? std::string() : CanonicalName(target.path);
  for (const File& file : files_) {
    if (only && file.kind != *only) continue;
    const bool same_file =
        file.exists && target.exists && file.device == target.device && file.inode == target.inode;
    if (same_file || (!name.empty() && name == CanonicalName(file.path))) return file.what;
  }
  return std::nullopt;
}
