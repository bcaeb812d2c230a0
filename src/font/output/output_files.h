// The files the companion writes, each by the rule of core/settings/output_file.h, checked before
// any work that the user would have to repeat (a walk's answers) and never onto what it reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/output_file.h"

// Declares a file the running command reads, `what` saying what it is to the command ("the
// font file this command reads"): from then on no output of the command may replace it. Every
// reader of an input file calls this, whatever the file (settings, font, frames, an array, a
// module); Tavik's own settings file is declared for every command, whether it exists or not.
// A settings file (`kind` kSettings) may still be edited by a command that writes settings
// into it, as a walk does: that keeps what it holds.
void DeclareInputFile(const std::string& path, std::string_view what,
                      InputKind kind = InputKind::kData);

// Forgets the files declared, as a new command begins.
void ForgetInputFiles();

// Where a command's output to `path` goes; a FontFailure naming `path` and the reason when it
// may not be written there, or when it is a file the command reads (DeclareInputFile).
OutputTarget CheckedOutput(const std::string& path);

// Where the settings a walk finds go: a new file or an existing settings file (one that holds
// Tavik's settings, or nothing at all), whose other contents stay; a FontFailure otherwise.
// The file is edited in place, so it may be a settings file the command reads, Tavik's own
// too, but no other file it reads.
void CheckSettingsOutput(const std::string& path);

// Writes `contents` to the target checked for `path`; a FontFailure naming `path` when it cannot.
void WriteOutputFile(const OutputTarget& target, const std::string& path,
                     const std::string& contents);
