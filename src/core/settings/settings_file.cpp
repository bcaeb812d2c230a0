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
#include "core/base/message_text.h"
#include "core/settings/file_edit.h"

namespace {

constexpr std::string_view kTooLargeForSettings = "it is larger than any settings file can be";

// The text of the settings file, links followed; an absent file (or a link to none) reads as
// empty. nullopt with the reason in `problem` when something is there that cannot be read.
std::optional<std::string> ReadSettingsText(const std::string& path, std::string& problem) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0 && errno == ENOENT) return std::string();
  // Only regular files are read: a folder has no text, and a FIFO or a device may block the
  // start-up or never end.
  std::optional<std::string> text =
      ReadRegularFile(path, kMaxFileBytes, kTooLargeForSettings, problem);
  if (text) {
    if (std::optional<std::string> why = IniTextProblem(*text)) {
      problem = std::move(*why);
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace

std::string SettingsFileProblem(std::string_view what, const std::string& path,
                                std::string_view reason) {
  std::string line(what);
  line += ' ';
  line += Quoted(path);
  line += ": ";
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
  // The folder is made when it is missing, as on the first save, or when it was removed while
  // the program ran.
  const FileEditRules rules{
      kMaxFileBytes, "cannot read what it holds: " + std::string(kTooLargeForSettings), true};
  std::string reason;
  const bool saved = EditFileInPlace(
      path, rules,
      [&change](const std::string* text, std::string& why) -> std::optional<std::string> {
        // Writing over a file we could not read would lose whatever else it holds.
        if (text != nullptr) {
          if (std::optional<std::string> problem = IniTextProblem(*text)) {
            why = "cannot read what it holds: " + *problem;
            return std::nullopt;
          }
        }
        IniDocument document = IniDocument::Parse(text != nullptr ? *text : std::string());
        change(document);
        return document.Serialize();
      },
      reason);
  if (!saved) problem = SettingsFileProblem("settings not saved to", path, reason);
  return saved;
}
