// Writing a file the user named, by one rule for every program here. A regular file is
// replaced whole: written beside it under a short temporary name and renamed over it, links
// followed to the file they end in, its permissions and owner kept, so a failed or interrupted
// write leaves the old file as it was. A character device or a FIFO (a terminal, /dev/null, a
// pipe) is written into as a stream, and so is one of the program's own open descriptors named
// as /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N: written at its own place, so that
// `--output /dev/stdout >> log` appends to the log as the shell would. Anything else, and a
// file the user made read-only, is refused before anything is written. Reasons are the
// system's for the path the user gave, never a temporary name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct OutputTarget {
  std::string path;        // the file to replace (where the links end) or the stream to open
  bool is_stream = false;  // a character device, a FIFO or an open descriptor
  int descriptor = -1;     // the program's own open descriptor the name stands for, or -1
  bool exists = false;
  std::uint64_t device = 0;  // of an existing file, to tell it from every other
  std::uint64_t inode = 0;
};

// Where a write to `path` goes, or nothing with the reason in `reason` when it may not be
// written: no name, a folder, a block device or a socket, a read-only file, a chain of links
// without end, a descriptor that is not open, a folder of the path that is missing (unless
// `folder_may_be_missing`: the caller makes it) or that cannot be searched.
std::optional<OutputTarget> FindOutputTarget(const std::string& path, bool folder_may_be_missing,
                                             std::string& reason);

// Writes `contents` to the target, replacing a file whole or streaming into a device. False,
// with the reason, when it cannot; a file being replaced is then left as it was.
bool WriteOutput(const OutputTarget& target, std::string_view contents, std::string& reason);

// Writes `contents` beside the regular file `path` (which may not exist yet) and renames it
// over it, keeping an existing file's permissions and owner. False, with the reason, when it
// cannot; the file is then as it was and no temporary file is left.
bool ReplaceFileWhole(const std::string& path, std::string_view contents, std::string& reason);

// The files a command reads, each with what it is to the command ("the font file this command
// reads"). None of them may be an output: a table written over its own font would lose the
// font. A file is known by its identity when it exists and by its name (links followed, the
// folder's own links resolved) when it does not, so a file that does not exist yet, such as
// the program's own settings file before the first save, is refused too.
enum class InputKind { kData, kSettings };

class InputFiles {
 public:
  void Add(const std::string& path, std::string_view what, InputKind kind = InputKind::kData);
  void Clear() { files_.clear(); }

  // What the target is to the command when it is one of the files read (of `only` kind when
  // given), else nothing.
  std::optional<std::string> Reading(const OutputTarget& target,
                                     std::optional<InputKind> only = std::nullopt) const;

 private:
  struct File {
    std::string path;
    InputKind kind = InputKind::kData;
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string what;
  };
  std::vector<File> files_;
};

// `path` with its links followed to where they end and its folder's own links resolved, so
// that two names of one file, existing or not, are the same text.
std::string CanonicalName(const std::string& path);
