// The files the companion writes, each by the rule of core/settings/output_file.h, checked before
// any work that the user would have to repeat (a walk's answers) and never onto what it reads.
#pragma once

#include <optional>
#include <string>

#include "core/settings/output_file.h"

// Where a command's output to `path` goes; a FontFailure naming `path` and the reason when it
// may not be written there, or when it is `read_file`, the settings file the command reads.
OutputTarget CheckedOutput(const std::string& path, const std::optional<std::string>& read_file);

// A FontFailure naming `path` when it is `read_file`, which the command reads (`what` says
// which file that is: "the array this command reads").
void RefuseOutputOnto(const std::string& path, const std::string& read_file,
                      const std::string& what);

// Where the settings a walk finds go: a new file or an existing settings file (one that holds
// Tavik's settings, or nothing at all), whose other contents stay; a FontFailure otherwise.
void CheckSettingsOutput(const std::string& path);

// Writes `contents` to the target checked for `path`; a FontFailure naming `path` when it cannot.
void WriteOutputFile(const OutputTarget& target, const std::string& path,
                     const std::string& contents);
