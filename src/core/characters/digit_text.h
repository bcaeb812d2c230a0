// Text for a display of several digits: the characters read into one pattern per digit with
// points and the colon folded onto the digits they belong to, padded or scrolled to the
// display, put into the order the digits are wired in, and encoded last - one word per digit,
// or the transposed table of driver chips that hold one segment line of every digit a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/characters/segment_font.h"
#include "core/segments/wiring.h"

// What one digit shows: the places it lights, and bits of its word lit besides any segment's
// (a colon wired to a spare bit).
struct DigitPattern {
  PlaceSet places = 0;
  uint32_t extra_bits = 0;
  std::u32string text;  // the characters it shows, as typed: "2.", "-"; empty for a blank

  bool operator==(const DigitPattern&) const = default;
};

// How characters are read into digits.
struct DigitReading {
  // The places a character lights, or nothing when the font has no shape for it.
  std::function<std::optional<PlaceSet>(char32_t)> shape_of;
  // The places a point lights; 0 on a display without one, where points are left out.
  PlaceSet point = 0;
  // With a colon wired, ":" lights it and takes no digit; otherwise it is a character.
  bool colon_wired = false;
};

struct DigitText {
  std::vector<DigitPattern> digits;  // one per digit the text takes, from the left
  bool colon_lit = false;
  std::u32string shapeless;      // characters with no shape, once each; their digits are blank
  bool points_left_out = false;  // points on a display that has none
};

// Reads `text`: each character takes a digit, except that a "." or "," right after a character
// lights that character's point; a point with no character of its own before it takes a blank
// digit.
DigitText ReadDigitText(std::u32string_view text, const DigitReading& reading);

// Where shorter text sits on the display; the rest is blank.
enum class DigitAlign { Left, Right };

// `digits` padded with blanks to `count` digits. Needs digits.size() <= count.
std::vector<DigitPattern> PadDigits(std::vector<DigitPattern> digits, std::size_t count,
                                    DigitAlign align);

// The text moving through a display of `count` digits as a marquee, one digit a step: it
// enters on the right and leaves on the left. The first frame is blank and the last shows the
// last digit alone on the left, so that played in a loop every step moves by one digit;
// digits.size() + count frames.
std::vector<std::vector<DigitPattern>> ScrollFrames(const std::vector<DigitPattern>& digits,
                                                    std::size_t count);

// A colon wired to one digit (counted from the left, from 0): one of its segments, or spare
// bits of its word.
struct ColonWiring {
  std::size_t digit = 0;
  PlaceSet places = 0;
  uint32_t bits = 0;
};

// Lights the colon in a frame of the whole display; the digit's text shows it after its own.
void LightColon(std::vector<DigitPattern>& frame, const ColonWiring& colon);

// How a text is laid out on a display of `count` digits.
struct DigitLayout {
  std::size_t count = 0;
  DigitAlign align = DigitAlign::Right;
  bool scroll = false;
  std::optional<ColonWiring> colon;
};

// The frames of `text` on the display, each from the left: the text padded, or the marquee's
// frames when scrolling, the colon lit in every frame when the text has one. Nothing when the text
// takes more digits than the display has and does not scroll.
std::optional<std::vector<std::vector<DigitPattern>>> DigitFrames(const DigitText& text,
                                                                  const DigitLayout& layout);

// A frame given as the segments of each digit: the digits from the left separated by "|",
// each a list of the kind's segment names separated by blanks ("A1 B|C||" for 4 digits); a "|"
// may end the line. Gives the `count` digits, or a one-line problem.
struct SegmentFrame {
  std::vector<DigitPattern> digits;
  std::string problem;
};
SegmentFrame ReadSegmentFrame(std::string_view line, TSegModel kind, std::size_t count);

// An order of digits: the k-th figure is where the k-th digit from the left is written (0 for
// the first word). True when it holds each of 0 to size - 1 once.
bool IsDigitOrder(std::span<const int> order);
std::vector<int> ReversedDigitOrder(std::size_t count);

// A frame from the left put in the order its words are written. Needs IsDigitOrder(order) and
// as many figures as digits.
std::vector<DigitPattern> InWrittenOrder(const std::vector<DigitPattern>& from_left,
                                         std::span<const int> order);

// The code words of a frame under the wiring, one per digit.
std::vector<uint32_t> EncodeDigits(const WiredDisplay& display,
                                   const std::vector<DigitPattern>& frame);

// `words` of `width` bits read the other way round: `width` words, word m holding bit m of
// words[d] as its bit d. Its own inverse, given the width back.
std::vector<uint32_t> TransposeBits(std::span<const uint32_t> words, int width);

// The memory positions of a driver chip that drives a common-anode display's segment lines:
// each a segment line, named by the segment's pin (or a colon's spare bit), bit d of each for
// the d-th digit written, `positions` of them. The chip drives the lines, so a lit segment is
// a 1 bit whatever the polarity. Needs at most 32 digits.
std::vector<uint32_t> DriverChipTable(const Wiring& wiring,
                                      const std::vector<DigitPattern>& written, int positions);

// How many positions the table has: one per segment of the kind, more when a colon's bit lies
// beyond them.
int DriverChipPositions(TSegModel kind, const std::optional<ColonWiring>& colon);
