/* The plain build's entry: the same firmware the Arduino sketch runs, without the Arduino core. */
#include "tavik_board/board.h"

int main(void) {
  board_start();
  for (;;) board_poll();
}
