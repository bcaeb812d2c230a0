// Editing a file in place under an advisory lock.
#include "core/settings/file_edit.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/base/glib_ownership.h"
#include "core/settings/output_file.h"

namespace {

// Before the reason a file that is there cannot be read: writing over it would lose it.
constexpr std::string_view kUnreadable = "cannot read what it holds: ";

// An open descriptor, closed (and so unlocked) on every way out.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// Waits for an exclusive lock on `descriptor` until `deadline`. Asked again and again rather
// than waited for in the kernel, so that the wait has an end without a signal.
bool Lock(int descriptor, const FileEditRules& rules,
          std::chrono::steady_clock::time_point deadline, std::string& reason) {
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) {
      reason = std::string("it cannot be locked: ") + g_strerror(errno);
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      const auto waited = std::chrono::duration_cast<std::chrono::seconds>(rules.lock_wait);
      reason = "another program kept it locked for " + std::to_string(waited.count()) +
               " seconds; nothing was changed";
      return false;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
}

enum class Read { kText, kTooLarge, kFailed };

Read ReadAll(int descriptor, std::size_t max_bytes, std::string& text) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return Read::kFailed;
    }
    if (count == 0) return Read::kText;
    if (static_cast<std::size_t>(count) > max_bytes - text.size()) return Read::kTooLarge;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

bool SameFile(const GStatBuf& a, const GStatBuf& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Attempt { kDone, kFailed, kAgain };

// Edits a file that exists: the lock is on the file itself. Another edit may have renamed a
// new file over it while this one waited, so the name must still lead to the locked file.
Attempt EditExisting(const std::string& file, const FileEditRules& rules, const FileEditor& edit,
                     std::chrono::steady_clock::time_point deadline, std::string& reason) {
  // Not blocking: a FIFO put there since the target was found must not hang the open.
  const Descriptor descriptor(open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!descriptor.IsOpen()) {
    if (errno == ENOENT) return Attempt::kAgain;
    reason = std::string(kUnreadable) + g_strerror(errno);
    return Attempt::kFailed;
  }
  GStatBuf opened;
  if (fstat(descriptor.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
    reason = "it is not a regular file";
    return Attempt::kFailed;
  }
  if (!Lock(descriptor.Get(), rules, deadline, reason)) return Attempt::kFailed;
  GStatBuf named;
  if (g_stat(file.c_str(), &named) != 0 || !SameFile(opened, named)) return Attempt::kAgain;
  std::string text;
  switch (ReadAll(descriptor.Get(), rules.max_bytes, text)) {
    case Read::kText: break;
    case Read::kTooLarge: reason = rules.too_large; return Attempt::kFailed;
    case Read::kFailed:
      reason = std::string(kUnreadable) + g_strerror(errno);
      return Attempt::kFailed;
  }
  const std::optional<std::string> changed = edit(&text, reason);
  if (!changed) return Attempt::kFailed;
  return ReplaceFileWhole(file, *changed, reason) ? Attempt::kDone : Attempt::kFailed;
}

// Makes a file that does not exist yet: the lock is on its folder, and the file must still be
// missing once it is had.
Attempt MakeNew(const std::string& file, const FileEditRules& rules, const FileEditor& edit,
                std::chrono::steady_clock::time_point deadline, std::string& reason) {
  const std::string folder = TakeGText(g_path_get_dirname(file.c_str()));
  if (rules.make_folder && g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
    reason = std::string("cannot create its folder: ") + g_strerror(errno);
    return Attempt::kFailed;
  }
  const Descriptor descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!descriptor.IsOpen()) {
    reason = g_strerror(errno);
    return Attempt::kFailed;
  }
  if (!Lock(descriptor.Get(), rules, deadline, reason)) return Attempt::kFailed;
  GStatBuf status;
  if (g_stat(file.c_str(), &status) == 0) return Attempt::kAgain;
  if (errno != ENOENT) {
    reason = g_strerror(errno);
    return Attempt::kFailed;
  }
  const std::optional<std::string> made = edit(nullptr, reason);
  if (!made) return Attempt::kFailed;
  return ReplaceFileWhole(file, *made, reason) ? Attempt::kDone : Attempt::kFailed;
}

}  // namespace

bool EditFileInPlace(const std::string& path, const FileEditRules& rules, const FileEditor& edit,
                     std::string& reason) {
  const std::optional<OutputTarget> target = FindOutputTarget(path, rules.make_folder, reason);
  if (!target) return false;
  // A device or FIFO holds no text to edit.
  if (target->is_stream) {
    reason = "it is not a regular file";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + rules.lock_wait;
  for (;;) {
    GStatBuf status;
    const bool exists = g_stat(target->path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
      reason = g_strerror(errno);
      return false;
    }
    const Attempt attempt = exists ? EditExisting(target->path, rules, edit, deadline, reason)
                                   : MakeNew(target->path, rules, edit, deadline, reason);
    if (attempt != Attempt::kAgain) return attempt == Attempt::kDone;
    if (std::chrono::steady_clock::now() >= deadline) {
      reason = "it kept changing while it was being edited; nothing was changed";
      return false;
    }
  }
}
