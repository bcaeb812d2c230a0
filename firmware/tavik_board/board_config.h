/* The build's choices: how the segment lines are driven. Change them here for the Arduino
 * tools; the make file sets them on the compiler's command line. */
#ifndef TAVIK_BOARD_CONFIG_H
#define TAVIK_BOARD_CONFIG_H

/* 0: the segment lines straight on the chip's ports (up to 18 lines, see README.md).
 * 1: the segment lines on the outputs of chained 74HC595 shift registers. */
#ifndef TAVIK_BOARD_SHIFT_REGISTERS
#define TAVIK_BOARD_SHIFT_REGISTERS 0
#endif

/* How many 74HC595 are chained (1 to 4): 8 segment lines each. */
#ifndef TAVIK_BOARD_CHAIN_LENGTH
#define TAVIK_BOARD_CHAIN_LENGTH 3
#endif

#ifndef F_CPU
#define F_CPU 16000000UL
#endif

#define TAVIK_BOARD_BAUD 115200UL

#endif
