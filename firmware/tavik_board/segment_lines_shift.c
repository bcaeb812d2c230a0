/* Segment lines on chained 74HC595 shift registers: serial data on PB3 (Arduino D11), shift
 * clock on PB5 (D13), latch (storage clock) on PB2 (D10) and output enable, active low, on PB1
 * (D9). Bit 0 is output Q0 of the register the board feeds, bit 8 Q0 of the next one. */
#include "board_config.h"

#if TAVIK_BOARD_SHIFT_REGISTERS

#include <avr/io.h>

#include "segment_lines.h"

#if TAVIK_BOARD_CHAIN_LENGTH < 1 || TAVIK_BOARD_CHAIN_LENGTH > 4
#error "TAVIK_BOARD_CHAIN_LENGTH is 1 to 4"
#endif

#define DATA _BV(PB3)
#define CLOCK _BV(PB5)
#define LATCH _BV(PB2)
#define OUTPUT_OFF _BV(PB1)

static void start_lines(void) {
  static uint8_t started;
  if (started) return;
  PORTB = (uint8_t)((PORTB | OUTPUT_OFF) & ~(DATA | CLOCK | LATCH));
  DDRB |= DATA | CLOCK | LATCH | OUTPUT_OFF;
  started = 1;
}

uint8_t segment_line_count(void) { return 8 * TAVIK_BOARD_CHAIN_LENGTH; }

void segment_lines_show(uint32_t word) {
  start_lines();
  /* The first bit shifted in travels furthest along the chain: the highest bit goes first. */
  for (int8_t bit = (int8_t)(8 * TAVIK_BOARD_CHAIN_LENGTH - 1); bit >= 0; --bit) {
    if (word & ((uint32_t)1 << bit)) {
      PORTB |= DATA;
    } else {
      PORTB &= (uint8_t)~DATA;
    }
    PORTB |= CLOCK;
    PORTB &= (uint8_t)~CLOCK;
  }
  PORTB |= LATCH;
  PORTB &= (uint8_t)~LATCH;
  PORTB &= (uint8_t)~OUTPUT_OFF;
}

void segment_lines_release(void) {
  start_lines();
  PORTB |= OUTPUT_OFF;
}

#endif
