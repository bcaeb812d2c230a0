// The reference firmware running on a simulated ATmega328P, its serial port joined to a
// pseudo-terminal that tavik-font opens as its port. Every answer line the firmware sends is
// recorded with the state of the segment lines at that moment: straight from the chip's ports,
// or from the outputs of the 74HC595 chain modelled on its pins.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The segment lines as a display sees them: each line driven high, driven low or let go.
struct SegmentLines {
  uint32_t driven = 0;  // bit n: line n is driven
  uint32_t high = 0;    // bit n: line n is driven high
  bool operator==(const SegmentLines&) const = default;
  bool Dark() const { return driven == 0; }
};

struct BoardAnswer {
  std::string line;  // without its line end
  SegmentLines lines;
  std::chrono::steady_clock::time_point at;
};

enum class SegmentDrive { kPorts, kShiftRegisters };

class SimulatedBoard {
 public:
  // Loads the firmware's ELF file and starts running it at 16 MHz, paced to real time.
  SimulatedBoard(const std::string& elf, SegmentDrive drive);
  ~SimulatedBoard();
  SimulatedBoard(const SimulatedBoard&) = delete;
  SimulatedBoard& operator=(const SimulatedBoard&) = delete;

  // The pseudo-terminal's path, for --port.
  const std::string& Port() const { return port_; }
  // Every answer so far, oldest first.
  std::vector<BoardAnswer> Answers() const;
  // Waits until there are at least `count` answers; false when they did not come in time.
  bool WaitForAnswers(std::size_t count, std::chrono::milliseconds timeout) const;
  // Pulls the cable: the pseudo-terminal goes away under whoever has it open.
  void Unplug();

 private:
  struct Chip;
  void Run();

  std::string port_;
  int master_ = -1;
  int slave_ = -1;  // kept open so that the port stays up between two users
  Chip* chip_ = nullptr;
  mutable std::mutex mutex_;
  mutable std::condition_variable answered_;
  std::vector<BoardAnswer> answers_;
  bool stop_ = false;
  bool unplugged_ = false;
  std::thread thread_;
};
