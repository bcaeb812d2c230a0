// A failure that ends a command: its one-line message and the exit status it gives.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Quoted, which every message about a file or a user's text uses.
#include "core/base/message_text.h"

// Exit statuses: 0 done; 1 done, but something was reported (a character or bit that could not
// be shown, an unfinished walk) or refused under --strict; 2 nothing done: bad use, a settings
// file that cannot be read or written, or bad pins.
inline constexpr int kExitDone = 0;
inline constexpr int kExitReported = 1;
inline constexpr int kExitRefused = 2;
// Ctrl+C ended a command that drives a board, which was left dark; as shells report a SIGINT.
inline constexpr int kExitInterrupted = 130;

class FontFailure : public std::runtime_error {
 public:
  explicit FontFailure(const std::string& message, int status = kExitRefused)
      : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};
