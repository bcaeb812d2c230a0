// Reads the name and version the running program carries in its own executable file.
#pragma once

#include <string>

struct ExecutableVersion {
  std::string ProductName;
  std::string FileVersion;  // As stored, e.g. "2024.7.22.1"; shown through VersionText.
};

// From the version record of the ELF file at `path`. A value that cannot be had - unreadable
// or oversized file, no version section, a damaged record, a missing key - is empty.
ExecutableVersion ReadExecutableVersion(const std::string& path);

// The same for the file the running process was started from.
ExecutableVersion ReadOwnExecutableVersion();
