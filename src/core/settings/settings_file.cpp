// The settings file on disk: reading with a size cap, replacing whole through links.
#include "core/settings/settings_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/base/file_bytes.h"
#include "core/base/glib_ownership.h"
#include "core/settings/output_file.h"

namespace {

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
  // The folder is made below when it is missing, as on the first save.
  const std::optional<OutputTarget> target = FindOutputTarget(path, true, reason);
  if (!target) return not_saved(reason);
  // A settings file is text in a file; a device or FIFO is none.
  if (target->is_stream) return not_saved("it is not a regular file");
  std::optional<std::string> text = ReadSettingsText(target->path, reason);
  // Writing over a file we could not read would lose whatever else it holds.
  if (!text) return not_saved("cannot read what it holds: " + reason);
  IniDocument document = IniDocument::Parse(std::move(*text));
  change(document);

  // A folder removed while the program ran is made again, as on the first save.
  const std::string folder = TakeGText(g_path_get_dirname(target->path.c_str()));
  const bool folder_ready = g_mkdir_with_parents(folder.c_str(), 0700) == 0;
  const int folder_errno = errno;
  if (!folder_ready)
    return not_saved(std::string("cannot create its folder: ") + g_strerror(folder_errno));
  if (!WriteOutput(*target, document.Serialize(), reason)) return not_saved(reason);
  return true;
}
