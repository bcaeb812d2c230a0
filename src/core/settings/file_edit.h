// Editing a file in place, by one rule for every program here and every file a command
// changes rather than writes anew (a font a character is added to, a settings file a wiring is
// written into): take an advisory lock on the file, read it, write the new text beside it and
// rename that over it. Two edits at once therefore run one after the other, each reading what
// the other wrote, and no line is lost; a file that does not exist yet is made under a lock on
// its folder, so two first edits do not make it twice. The file is found and written by the
// rule of output_file.h: links followed (a dangling link makes the file it names), permissions
// kept, a read-only file refused, and a failure leaves the file as it was.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct FileEditRules {
  // The most the file may hold; larger is refused with `too_large` as the reason.
  std::size_t max_bytes = 0;
  std::string too_large;
  // Made when missing (with the folders above it, for the owner alone), as a settings
  // folder is on the first save; otherwise a missing folder is refused.
  bool make_folder = false;
  // How long another program may hold the lock before the edit gives up.
  std::chrono::milliseconds lock_wait = std::chrono::seconds(5);
};

// The new text of a file from what it holds now: `text` is nullptr when there is no file yet.
// nullopt, with the reason in `reason`, to leave the file as it is; an exception thrown here
// leaves it too and passes on.
using FileEditor =
    std::function<std::optional<std::string>(const std::string* text, std::string& reason)>;

// Edits the file at `path` by `edit` under the rule above. False, with the reason in `reason`,
// when the file cannot be locked within `rules.lock_wait`, read or written, or when `edit`
// refuses; the file is then as it was.
bool EditFileInPlace(const std::string& path, const FileEditRules& rules, const FileEditor& edit,
                     std::string& reason);
