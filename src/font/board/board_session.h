// A board on the serial port --port names, with Tavik's firmware: identified, checked against
// the wiring, and left dark and closed whenever a command ends early, by a failure or Ctrl+C.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/board/board_link.h"
#include "core/segments/wiring.h"
#include "font/options/command_line.h"

class SerialPort;

// The options --port and --baud, for the commands that take them.
inline constexpr std::string_view kPortOptionNames[] = {"port", "baud"};
// The options of playing words one after another: --interval and --loop.
inline constexpr std::string_view kPlaybackOptionNames[] = {"interval", "loop"};

// The options a playing command takes besides its own: --port, --baud, --interval, --loop.
std::vector<std::string_view> WithBoardOptions(std::vector<std::string_view> names);

// How words are played: each shown for `interval`, the whole `loops` times (0: until Ctrl+C).
struct Playback {
  std::chrono::milliseconds interval{500};
  int loops = 1;
};

// --interval and --loop; a FontFailure when they are wrong or given without --port, or when
// --port comes with an option of a written table (--format, --output, --name).
Playback ChoosePlayback(const ParsedCommand& parsed);

// A word to play and what it shows ("0", "[HE]").
struct PlayedWord {
  uint32_t word;
  std::string label;
};

class BoardSession {
 public:
  // The board on --port at --baud (115200), or nothing without --port. A FontFailure for bad
  // options; a BoardFault when the port or the board fails, or the board has too few segment
  // lines for the wiring's words.
  static std::unique_ptr<BoardSession> Open(const ParsedCommand& parsed, const Wiring& wiring);
  ~BoardSession();

  void Show(uint32_t word);
  void Clear();
  // Shows each word for the playback's interval, printing each as it is shown; a FontFailure
  // when Ctrl+C stops it (the board is then dark).
  void Play(const std::vector<PlayedWord>& words, const Playback& playback, std::ostream& out);
  // Whether Ctrl+C (or a request to end) came since the session opened.
  bool Interrupted() const;
  // Ends the command for Ctrl+C: a FontFailure after the board is dark.
  [[noreturn]] void EndInterrupted();

 private:
  BoardSession(const std::string& device, int baud, const Wiring& wiring);

  std::unique_ptr<SerialPort> port_;
  std::optional<BoardLink> link_;
  int word_digits_;  // hex digits of the wiring's words, as the window shows them
  int uncaught_at_start_;
};
