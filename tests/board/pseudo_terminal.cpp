/*
 * Makes the raw pseudo-terminal pair a simulated board talks over: the master is created and
 * unlocked first, because the slave's path can be opened only after that.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

int OpenRaw(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (descriptor < 0 || tcgetattr(descriptor, &raw) != 0) return -1;
  cfmakeraw(&raw);
  tcsetattr(descriptor, TCSANOW, &raw);
  return descriptor;
}

PseudoTerminal OpenPseudoTerminal() {
  PseudoTerminal terminal;
  terminal.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.master < 0 || grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  terminal.path = ptsname(terminal.master);
  terminal.slave = OpenRaw(terminal.path);
  // Without this, the simulator's loop would stop in read() whenever no bytes are waiting.
  fcntl(terminal.master, F_SETFL, fcntl(terminal.master, F_GETFL) | O_NONBLOCK);
  return terminal;
}
