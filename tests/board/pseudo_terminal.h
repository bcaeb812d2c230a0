// Pseudo-terminals as the board tests use them: the device side of a simulated serial cable.
#pragma once

#include <string>

struct PseudoTerminal {
  int master = -1;   // the device's end, not blocking
  int slave = -1;    // kept open, so that the port stays up between two users
  std::string path;  // what --port names
};

// A new pseudo-terminal in raw mode; both ends are closed in a child that runs a program, so
// closing them here is pulling the cable.
PseudoTerminal OpenPseudoTerminal();

// Opens `path` raw, as a program opens a serial port; -1 when it cannot.
int OpenRaw(const std::string& path);
