// Checks and writes the files the companion writes.
#include "font/output/output_files.h"

#include <glib/gstdio.h>

#include "core/segments/wiring.h"
#include "core/settings/settings_file.h"
#include "font/font_failure.h"

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return SettingsFileProblem("cannot write", path, reason);
}

}  // namespace

OutputTarget CheckedOutput(const std::string& path, const std::optional<std::string>& read_file) {
  std::string reason;
  std::optional<OutputTarget> target = FindOutputTarget(path, false, reason);
  if (!target) throw FontFailure(CannotWrite(path, reason));
  if (read_file && IsTargetFile(*target, *read_file))
    throw FontFailure(CannotWrite(path, "it is the settings file this command reads"));
  return std::move(*target);
}

void RefuseOutputOnto(const std::string& path, const std::string& read_file,
                      const std::string& what) {
  std::string reason;
  const std::optional<OutputTarget> target = FindOutputTarget(path, false, reason);
  if (target && IsTargetFile(*target, read_file))
    throw FontFailure(CannotWrite(path, "it is " + what));
}

void CheckSettingsOutput(const std::string& path) {
  const OutputTarget target = CheckedOutput(path, std::nullopt);
  if (target.is_stream) throw FontFailure(CannotWrite(path, "it is not a regular file"));
  if (!target.exists) return;
  std::string problem;
  const std::optional<IniDocument> document = ReadSettingsFile(target.path, problem);
  if (!document) throw FontFailure(problem);
  // Anything but Tavik's settings (or an empty file) is some other file given by mistake;
  // adding a section to it would spoil it.
  GStatBuf status;
  const bool empty = g_stat(target.path.c_str(), &status) == 0 && status.st_size == 0;
  if (!empty && !ReadWiring(*document).holds_settings)
    throw FontFailure(CannotWrite(path,
                                  "it holds no Tavik settings; give a settings file or a "
                                  "new name"));
}

void WriteOutputFile(const OutputTarget& target, const std::string& path,
                     const std::string& contents) {
  std::string reason;
  if (!WriteOutput(target, contents, reason)) throw FontFailure(CannotWrite(path, reason));
}
