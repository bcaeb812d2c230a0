/* The board's whole behaviour: the serial line protocol (see README.md) driving the segment
 * lines. A plain build's main() and the Arduino sketch both call these two. */
#ifndef TAVIK_BOARD_BOARD_H
#define TAVIK_BOARD_BOARD_H

#ifdef __cplusplus
extern "C" {
#endif

/* Sets up the serial port at 115200 baud, 8N1, and lets every segment line go. */
void board_start(void);
/* Takes the bytes that arrived and answers each whole line; returns at once when none did. */
void board_poll(void);

#ifdef __cplusplus
}
#endif

#endif
