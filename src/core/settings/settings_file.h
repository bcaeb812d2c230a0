// The settings file on disk: how it is read and how it is replaced, for every program that
// keeps its settings in an INI file. Only regular files are read or replaced, links are
// written through, a save is written whole beside the file and renamed over it, a read-only
// file is left alone, a folder removed since is made again, and each failure is one line
// saying which file and why.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/settings/ini_document.h"

// The document the settings file at `path` holds, links followed; an absent file (or a link
// to none) is an empty document. nullopt, with a one-line report in `problem`, when something
// is there that cannot be read: a folder, a device or FIFO, an oversized or unreadable file.
std::optional<IniDocument> ReadSettingsFile(const std::string& path, std::string& problem);

// Reads what the settings file at `path` holds, lets `change` set its values and writes the
// whole document back; everything else the file holds stays. The file is written by the rule
// of output_file.h: a link stays a link, the file it ends in is replaced keeping its
// permissions, and a read-only file is not replaced. False, with a one-line report in
// `problem` and the file as it was, when the file cannot be read first or cannot be written.
bool UpdateSettingsFile(const std::string& path,
                        const std::function<void(IniDocument& document)>& change,
                        std::string& problem);

// The form of every settings-file report: `what "path": reason`.
std::string SettingsFileProblem(std::string_view what, const std::string& path,
                                std::string_view reason);
