// Checks and writes the files the companion writes.
#include "font/output/output_files.h"

#include <glib/gstdio.h>

#include "core/segments/wiring.h"
#include "core/settings/settings_file.h"
#include "font/font_failure.h"

namespace {

// The files the running command reads. One command runs at a time in a process.
InputFiles& FilesRead() {
  static InputFiles files;
  return files;
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
  return SettingsFileProblem("cannot write", path, reason);
}

}  // namespace

void DeclareInputFile(const std::string& path, std::string_view what, InputKind kind) {
  FilesRead().Add(path, what, kind);
}

void ForgetInputFiles() { FilesRead().Clear(); }

namespace {

OutputTarget FoundOutput(const std::string& path) {
  std::string reason;
  std::optional<OutputTarget> target = FindOutputTarget(path, false, reason);
  if (!target) throw FontFailure(CannotWrite(path, reason));
  return std::move(*target);
}

}  // namespace

OutputTarget CheckedOutput(const std::string& path) {
  OutputTarget target = FoundOutput(path);
  if (const std::optional<std::string> read = FilesRead().Reading(target))
    throw FontFailure(CannotWrite(path, "it is " + *read));
  return target;
}

void CheckSettingsOutput(const std::string& path) {
  const OutputTarget target = FoundOutput(path);
  if (const std::optional<std::string> read = FilesRead().Reading(target, InputKind::kData))
    throw FontFailure(CannotWrite(path, "it is " + *read));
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
