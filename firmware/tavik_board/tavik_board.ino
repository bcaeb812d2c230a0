// The Arduino tools' way into the same firmware: board.c and the segment-line files beside this
// sketch do the work. Choose the shift-register build in board_config.h.
#include "board.h"

void setup() { board_start(); }

void loop() { board_poll(); }
