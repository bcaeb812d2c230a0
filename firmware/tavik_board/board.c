/* The line protocol, version 1. Each line the board receives gets one answer line:
 *   "?"        ->  "ID tavik-board 1 <lines>"   name, protocol version, segment lines
 *   "S <hex>"  ->  "OK"                         the word on the lines, bit n on line n
 *   "C"        ->  "OK"                         every line let go: the digit is dark
 * or "ERR <reason>". Lines end in LF (a CR before it is dropped); empty lines get no answer.
 * The serial port is polled rather than driven by interrupts, so the Arduino core's own
 * serial interrupt never clashes with this code; the sender waits for each answer, so no
 * byte arrives while a line is being carried out. */
#include "board.h"

#include <avr/io.h>
#include <stdint.h>

#include "board_config.h"
#include "segment_lines.h"

/* At 16 MHz, 115200 baud comes out 2.1 % fast at double speed (divider 16): within what a
 * receiver takes, and what every board of this kind uses. */
#define BAUD TAVIK_BOARD_BAUD
#define BAUD_TOL 3
#include <util/setbaud.h>

#define PROTOCOL_VERSION "1"
/* The longest line taken: "S" and eight hex digits fit with room to spare. */
#define LONGEST_LINE 32

static char line[LONGEST_LINE];
static uint8_t line_length;
static uint8_t line_too_long;

static void send_byte(char byte) {
  while (!(UCSR0A & _BV(UDRE0))) {
  }
  UDR0 = (uint8_t)byte;
}

static void send_text(const char* text) {
  while (*text != '\0') send_byte(*text++);
}

static void send_number(uint8_t number) {
  if (number >= 10) send_byte((char)('0' + number / 10));
  send_byte((char)('0' + number % 10));
}

static void answer_error(const char* reason) {
  send_text("ERR ");
  send_text(reason);
  send_byte('\n');
}

static int8_t hex_digit(char c) {
  if (c >= '0' && c <= '9') return (int8_t)(c - '0');
  if (c >= 'A' && c <= 'F') return (int8_t)(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return (int8_t)(c - 'a' + 10);
  return -1;
}

static void show_word(const char* text, uint8_t length) {
  /* One space, then one to eight hex digits. */
  if (length < 2 || length > 9 || text[0] != ' ') {
    answer_error("bad word");
    return;
  }
  uint32_t word = 0;
  for (uint8_t i = 1; i < length; ++i) {
    const int8_t digit = hex_digit(text[i]);
    if (digit < 0) {
      answer_error("bad word");
      return;
    }
    word = (word << 4) | (uint8_t)digit;
  }
  const uint8_t lines = segment_line_count();
  if (lines < 32 && (word >> lines) != 0) {
    send_text("ERR word wider than ");
    send_number(lines);
    send_text(" lines\n");
    return;
  }
  segment_lines_show(word);
  send_text("OK\n");
}

static void answer_line(void) {
  const uint8_t rest = (uint8_t)(line_length - 1);
  switch (line[0]) {
    case '?':
      if (rest != 0) break;
      send_text("ID tavik-board " PROTOCOL_VERSION " ");
      send_number(segment_line_count());
      send_byte('\n');
      return;
    case 'C':
      if (rest != 0) break;
      segment_lines_release();
      send_text("OK\n");
      return;
    case 'S': show_word(line + 1, rest); return;
    default: answer_error("unknown command"); return;
  }
  answer_error("unexpected text after the command");
}

void board_start(void) {
  segment_lines_release();
  UBRR0 = UBRR_VALUE;
#if USE_2X
  UCSR0A = _BV(U2X0);
#else
  UCSR0A = 0;
#endif
  UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
  UCSR0B = _BV(RXEN0) | _BV(TXEN0);
}

void board_poll(void) {
  while (UCSR0A & _BV(RXC0)) {
    const char byte = (char)UDR0;
    if (byte == '\n') {
      if (line_length > 0 && line[line_length - 1] == '\r') --line_length;
      if (line_too_long) {
        answer_error("line too long");
      } else if (line_length > 0) {
        answer_line();
      }
      line_length = 0;
      line_too_long = 0;
    } else if (line_length < LONGEST_LINE) {
      line[line_length++] = byte;
    } else {
      line_too_long = 1;
    }
  }
}
