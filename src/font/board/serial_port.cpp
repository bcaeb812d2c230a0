// The serial port through the system's terminal interface. A serial-port library was the first
// choice, but the one Debian ships looks its ports up in the kernel's list of serial devices,
// where a pseudo-terminal never is; the board's tests run over one, so the port is opened here.
#include "font/board/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/base/message_text.h"

namespace {

constexpr std::pair<int, speed_t> kBauds[] = {
    {1200, B1200},       {2400, B2400},       {4800, B4800},       {9600, B9600},
    {19200, B19200},     {38400, B38400},     {57600, B57600},     {115200, B115200},
    {230400, B230400},   {460800, B460800},   {500000, B500000},   {576000, B576000},
    {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000},
    {4000000, B4000000}};

speed_t SpeedOf(int baud) {
  for (const auto& [rate, speed] : kBauds) {
    if (rate == baud) return speed;
  }
  return B0;
}

}  // namespace

bool IsSerialBaud(int baud) { return SpeedOf(baud) != B0; }

SerialPort::SerialPort(const std::string& device, int baud) : device_(device) {
  // Not blocking: a port whose modem lines are down would otherwise hold the open.
  descriptor_ = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor_ < 0) {
    const int error = errno;
    if (error == ENOENT)
      throw BoardFault("no device " + Quoted(device) + ": is the board plugged in?");
    throw BoardFault("cannot open " + Quoted(device) + ": " + std::strerror(error) +
                     (error == EACCES ? " (is the user in the dialout group?)" : ""));
  }
  termios settings{};
  if (!isatty(descriptor_) || tcgetattr(descriptor_, &settings) != 0) {
    close(descriptor_);
    throw BoardFault(Quoted(device) + " is not a serial port");
  }
  if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor_);
    throw BoardFault(Quoted(device) + " is in use by another program");
  }
  cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
  settings.c_iflag &= ~(IXON | IXOFF | IXANY);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  const speed_t speed = SpeedOf(baud);
  termios taken{};
  if (speed == B0 || cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0 ||
      tcsetattr(descriptor_, TCSANOW, &settings) != 0 || tcgetattr(descriptor_, &taken) != 0 ||
      cfgetospeed(&taken) != speed) {
    close(descriptor_);
    throw BoardFault(Quoted(device) + " refuses " + std::to_string(baud) + " baud");
  }
  // What arrived before this program asked for anything belongs to no question of its.
  tcflush(descriptor_, TCIOFLUSH);
}

SerialPort::~SerialPort() {
  if (descriptor_ >= 0) close(descriptor_);
}

void SerialPort::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      pollfd ready{descriptor_, POLLOUT, 0};
      if (poll(&ready, 1, 1000) > 0 && !(ready.revents & (POLLERR | POLLHUP))) continue;
    }
    Gone();
  }
}

std::string SerialPort::Receive(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd ready{descriptor_, POLLIN, 0};
    const int count = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    // A signal cuts the wait short; the wait goes on, and the caller looks at the signal after.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Gone();
    if (count == 0) return {};
    if (ready.revents & POLLIN) {
      char bytes[256];
      const ssize_t got = read(descriptor_, bytes, sizeof bytes);
      if (got > 0) return std::string(bytes, static_cast<std::size_t>(got));
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    }
    // Readable with nothing to read, or hung up: the device has gone.
    Gone();
  }
}

void SerialPort::Gone() const {
  throw BoardFault("the board on " + Quoted(device_) +
                   " went away (unplugged, or its port closed)");
}
