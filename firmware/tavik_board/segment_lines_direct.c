/* Segment lines straight on the ports: bits 0-5 on PD2-PD7 (Arduino D2-D7), bits 6-11 on
 * PB0-PB5 (D8-D13), bits 12-17 on PC0-PC5 (A0-A5). PD0 and PD1 carry the serial link, PB6 and
 * PB7 the crystal and PC6 the reset, so these are all the free lines of the chip. */
#include "board_config.h"

#if !TAVIK_BOARD_SHIFT_REGISTERS

#include <avr/io.h>

#include "segment_lines.h"

#define PORTD_LINES 0xFC
#define PORTB_LINES 0x3F
#define PORTC_LINES 0x3F

uint8_t segment_line_count(void) { return 18; }

void segment_lines_show(uint32_t word) {
  /* Levels first, then outputs on: a released line never flashes the old level. */
  PORTD = (uint8_t)((PORTD & ~PORTD_LINES) | ((word << 2) & PORTD_LINES));
  PORTB = (uint8_t)((PORTB & ~PORTB_LINES) | ((word >> 6) & PORTB_LINES));
  PORTC = (uint8_t)((PORTC & ~PORTC_LINES) | ((word >> 12) & PORTC_LINES));
  DDRD |= PORTD_LINES;
  DDRB |= PORTB_LINES;
  DDRC |= PORTC_LINES;
}

void segment_lines_release(void) {
  DDRD &= (uint8_t)~PORTD_LINES;
  DDRB &= (uint8_t)~PORTB_LINES;
  DDRC &= (uint8_t)~PORTC_LINES;
  /* Inputs without pull-ups: no current either way through a segment. */
  PORTD &= (uint8_t)~PORTD_LINES;
  PORTB &= (uint8_t)~PORTB_LINES;
  PORTC &= (uint8_t)~PORTC_LINES;
}

#endif
