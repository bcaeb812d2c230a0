// The settings file on disk: reading with a size cap, replacing whole through links.
#include "core/settings_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/file_bytes.h"
#include "core/glib_ownership.h"

namespace {

// Enough for any sane chain of links; the kernel stops at the same depth.
constexpr int kMaxSymbolicLinks = 40;

std::string KindProblem(const GStatBuf& status) {
  return S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
}

// The text of the settings file, links followed; an absent file (or a link to none) reads as
// empty. nullopt with the reason in `problem` when something is there that cannot be read.
std::optional<std::string> ReadSettingsText(const std::string& path, std::string& problem) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::string();
    problem = g_strerror(errno);
    return std::nullopt;
  }
  // Only regular files are read: a folder has no text, and a FIFO or a device may block the
  // start-up or never end.
  if (!S_ISREG(status.st_mode)) {
    problem = KindProblem(status);
    return std::nullopt;
  }
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) {
    if (static_cast<std::size_t>(status.st_size) > kMaxFileBytes)
      problem = "it is larger than any settings file can be";
    else if (g_access(path.c_str(), R_OK) != 0)
      problem = g_strerror(errno);
    else
      problem = "it could not be read";
  } else if (std::optional<std::string> why = IniTextProblem(*text)) {
    problem = std::move(*why);
    return std::nullopt;
  }
  return text;
}

// The file a save replaces: `path` itself, or the file its chain of symbolic links ends in, so
// that a link stays a link and only its target is replaced. A name with nothing behind it yet
// is fine (the save creates the file); a folder, a device or an endless chain is not.
std::optional<std::string> FileToReplace(const std::string& path, std::string& problem) {
  std::string current = path;
  for (int links = 0; links <= kMaxSymbolicLinks; ++links) {
    GStatBuf status;
    if (g_lstat(current.c_str(), &status) != 0) {
      if (errno == ENOENT) return current;
      problem = g_strerror(errno);
      return std::nullopt;
    }
    if (S_ISREG(status.st_mode)) return current;
    if (!S_ISLNK(status.st_mode)) {
      problem = KindProblem(status);
      return std::nullopt;
    }
    GError* error = nullptr;
    const GTextPtr target(g_file_read_link(current.c_str(), &error));
    if (!target) {
      problem = GErrorPtr(error)->message;
      return std::nullopt;
    }
    if (g_path_is_absolute(target.get())) {
      current = target.get();
    } else {
      const std::string folder = TakeGText(g_path_get_dirname(current.c_str()));
      current = TakeGText(g_build_filename(folder.c_str(), target.get(), nullptr));
    }
  }
  problem = g_strerror(ELOOP);
  return std::nullopt;
}

// The permissions a replaced file keeps; a new file gets the usual ones, less the umask.
int ModeToKeep(const std::string& path) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) == 0) return static_cast<int>(status.st_mode & 0777);
  return 0666;
}

}  // namespace

std::string SettingsFileProblem(std::string_view what, const std::string& path,
                                std::string_view reason) {
  std::string line(what);
  line += " \"";
  line += path;
  line += "\": ";
  line += reason;
  return line;
}

std::optional<IniDocument> ReadSettingsFile(const std::string& path, std::string& problem) {
  std::string reason;
  std::optional<std::string> text = ReadSettingsText(path, reason);
  if (!text) {
    problem = SettingsFileProblem("cannot read the settings file", path, reason);
    return std::nullopt;
  }
  return IniDocument::Parse(std::move(*text));
}

bool UpdateSettingsFile(const std::string& path,
                        const std::function<void(IniDocument& document)>& change,
                        std::string& problem) {
  auto not_saved = [&](std::string_view reason) {
    problem = SettingsFileProblem("settings not saved to", path, reason);
    return false;
  };
  std::string reason;
  const std::optional<std::string> file = FileToReplace(path, reason);
  if (!file) return not_saved(reason);
  std::optional<std::string> text = ReadSettingsText(*file, reason);
  // Writing over a file we could not read would lose whatever else it holds.
  if (!text) return not_saved("cannot read what it holds: " + reason);
  IniDocument document = IniDocument::Parse(std::move(*text));
  change(document);

  // A folder removed while the program ran is made again, as on the first save.
  const std::string folder = TakeGText(g_path_get_dirname(file->c_str()));
  const bool folder_ready = g_mkdir_with_parents(folder.c_str(), 0700) == 0;
  const int folder_errno = errno;
  if (!folder_ready)
    return not_saved(std::string("cannot create its folder: ") + g_strerror(folder_errno));
  const std::string contents = document.Serialize();
  GError* error = nullptr;
  // Written to a temporary file beside it and renamed over the old one: a failed write (a full
  // disk, a read-only folder) leaves the old file whole and removes the temporary one.
  if (!g_file_set_contents_full(
          file->c_str(), contents.data(), static_cast<gssize>(contents.size()),
          static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                             G_FILE_SET_CONTENTS_ONLY_EXISTING),
          ModeToKeep(*file), &error))
    return not_saved(GErrorPtr(error)->message);
  return true;
}
