// Writing a file the user named, by one rule for every program here. A regular file is
// replaced whole: written beside it and renamed over it, links followed to the file they end
// in, its permissions and owner kept, so a failed or interrupted write leaves the old file as
// it was. A character device or a FIFO (a terminal, /dev/null, a pipe) is written into as a
// stream. Anything else, and a file the user made read-only, is refused before anything is
// written. Reasons are the system's for the path the user gave, never a temporary name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OutputTarget {
  std::string path;        // the file to replace (where the links end) or the stream to open
  bool is_stream = false;  // a character device or a FIFO
  bool exists = false;
  std::uint64_t device = 0;  // of an existing file, to tell it from every other
  std::uint64_t inode = 0;
};

// Where a write to `path` goes, or nothing with the reason in `reason` when it may not be
// written: no name, a folder, a block device or a socket, a read-only file, a chain of links
// without end, a folder of the path that is missing (unless `folder_may_be_missing`: the
// caller makes it) or that cannot be searched.
std::optional<OutputTarget> FindOutputTarget(const std::string& path, bool folder_may_be_missing,
                                             std::string& reason);

// True when `path` is the target's file itself (same device and inode), by any name.
bool IsTargetFile(const OutputTarget& target, const std::string& path);

// Writes `contents` to the target, replacing a file whole or streaming into a device. False,
// with the reason, when it cannot; a file being replaced is then left as it was.
bool WriteOutput(const OutputTarget& target, std::string_view contents, std::string& reason);
