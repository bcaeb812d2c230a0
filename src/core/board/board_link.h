// The conversation with a board over any byte port: it is asked who it is, then each line
// sent waits for its answer, so the caller knows what the board shows.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/board/board_protocol.h"

// A link that failed: the board is gone, silent, refused a line or speaks something else. The
// message is one line for the user.
class BoardFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A byte port the link talks through: a serial port, or a stand-in in tests.
class BoardPort {
 public:
  virtual ~BoardPort() = default;
  // Sends every byte; a BoardFault when the port is gone.
  virtual void Send(std::string_view bytes) = 0;
  // The bytes that arrive within `wait`, as soon as some do; empty only once `wait` has
  // passed without any. A BoardFault when the port is gone.
  virtual std::string Receive(std::chrono::milliseconds wait) = 0;
  // The port as messages name it: the device's path.
  virtual const std::string& Name() const = 0;
};

struct BoardTiming {
  // A board resets when its port opens and may spend a second or two in its boot loader, which
  // swallows what it is sent: the question is asked again at each step until it answers.
  std::chrono::milliseconds identify_step{500};
  int identify_steps = 8;
  std::chrono::milliseconds answer{1000};
};

class BoardLink {
 public:
  // Asks the board who it is: a BoardFault when nothing answers in time, the answers are not
  // the protocol's, or the board speaks another version of it.
  explicit BoardLink(BoardPort& port, BoardTiming timing = {});

  const BoardIdentity& Identity() const { return identity_; }
  // Drives the segment lines to the word's bits; returns once the board has acknowledged.
  void Show(uint32_t word);
  // Lets every segment line go: the digit is dark whatever its polarity.
  void Clear();

 private:
  void Send(const std::string& line);
  std::string ReceiveLine(std::chrono::steady_clock::time_point until, bool& ended);
  std::string Where() const;

  BoardPort& port_;
  BoardTiming timing_;
  BoardIdentity identity_;
  std::string received_;  // bytes after the last whole line
};
