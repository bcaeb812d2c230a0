// A serial port opened raw at a given baud, 8N1, no flow control: the board's cable. Works on
// USB serial adapters and on pseudo-terminals alike.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/board/board_link.h"

class SerialPort : public BoardPort {
 public:
  // A BoardFault naming the device when it is missing, is no serial port, cannot be opened or
  // refuses the baud.
  SerialPort(const std::string& device, int baud);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  void Send(std::string_view bytes) override;
  std::string Receive(std::chrono::milliseconds wait) override;
  const std::string& Name() const override { return device_; }

 private:
  [[noreturn]] void Gone() const;

  std::string device_;
  int descriptor_ = -1;
};

// Whether `baud` is a rate serial ports take (1200 to 4000000 among the usual ones).
bool IsSerialBaud(int baud);
