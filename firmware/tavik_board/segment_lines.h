/* The segment lines of one display digit: a word's bit n drives line n. */
#ifndef TAVIK_BOARD_SEGMENT_LINES_H
#define TAVIK_BOARD_SEGMENT_LINES_H

#include <stdint.h>

/* How many lines the build drives: the widest word it can show. */
uint8_t segment_line_count(void);
/* Lines whose bit is 1 are driven high, the others low. */
void segment_lines_show(uint32_t word);
/* Every line let go (high impedance), so no segment lights whatever the display's polarity. */
void segment_lines_release(void);

#endif
