// Text read into digit patterns, laid out on the display and encoded.
#include "core/characters/digit_text.h"

#include <algorithm>
#include <bit>

#include "core/base/ascii_text.h"
#include "core/base/message_text.h"

namespace {

bool IsPoint(char32_t character) { return character == U'.' || character == U','; }

}  // namespace

// Makes one pass over the characters, each adding a digit, joining the last one or lighting the
// colon. With a point wired and shapes that leave it free, "1.5" gives two digits and "1..5"
// three, as the second point finds joining switched off and takes a digit of its own.
DigitText ReadDigitText(std::u32string_view text, const DigitReading& reading) {
  DigitText read;
  // Whether the last digit was made by a character, so that a point right after it is its own.
  bool point_may_join = false;
  for (char32_t character : text) {
    if (IsPoint(character)) {
      if (reading.point == 0) {
        read.points_left_out = true;
      } else if (point_may_join && (read.digits.back().places & reading.point) == 0) {
        // Reached only after a shaped character has pushed a digit, so back() exists.
        read.digits.back().places |= reading.point;
        read.digits.back().text += character;
      } else {
        read.digits.push_back({reading.point, 0, std::u32string(1, character)});
      }
      point_may_join = false;
      continue;
    }
    if (character == U':' && reading.colon_wired) {
      read.colon_lit = true;
      point_may_join = false;
      continue;
    }
    const std::optional<PlaceSet> shape = reading.shape_of(character);
    // Each character without a shape is listed once, however often it occurs, yet every occurrence
    // still takes a dark digit below.
    if (!shape && read.shapeless.find(character) == std::u32string::npos)
      read.shapeless += character;
    read.digits.push_back({shape.value_or(0), 0, std::u32string(1, character)});
    point_may_join = true;
  }
  return read;
}

std::vector<DigitPattern> PadDigits(std::vector<DigitPattern> digits, std::size_t count,
                                    DigitAlign align) {
  // `count` must not be below the number of digits, or this unsigned subtraction wraps;
  // DigitFrames checks that before calling.
  const std::size_t blanks = count - digits.size();
  const auto where = align == DigitAlign::Right ? digits.begin() : digits.end();
  digits.insert(where, blanks, DigitPattern{});
  return digits;
}

std::vector<std::vector<DigitPattern>> ScrollFrames(const std::vector<DigitPattern>& digits,
                                                    std::size_t count) {
  // The text between a display's width of blanks on either side; each frame is a window
  // onto it, one digit further on.
  std::vector<DigitPattern> track(count);
  track.insert(track.end(), digits.begin(), digits.end());
  track.resize(track.size() + count);
  std::vector<std::vector<DigitPattern>> frames;
  // Two digits on a display of three make a track of eight and five frames. The first is all blank
  // and the last has the final digit at the far left; the all-blank window after it is left out,
  // so repeated frames show one blank between passes, not two.
  for (std::size_t first = 0; first < digits.size() + count; ++first)
    frames.emplace_back(track.begin() + first, track.begin() + first + count);
  return frames;
}

void LightColon(std::vector<DigitPattern>& frame, const ColonWiring& colon) {
  // `colon.digit` indexes the frame unchecked, so it must be below the display's digit count.
  frame[colon.digit].places |= colon.places;
  frame[colon.digit].extra_bits |= colon.bits;
  frame[colon.digit].text += U':';
}

std::optional<std::vector<std::vector<DigitPattern>>> DigitFrames(const DigitText& text,
                                                                  const DigitLayout& layout) {
  std::vector<std::vector<DigitPattern>> frames;
  if (layout.scroll) {
    frames = ScrollFrames(text.digits, layout.count);
  } else if (text.digits.size() <= layout.count) {
    frames.push_back(PadDigits(text.digits, layout.count, layout.align));
  } else {
    // Only text that does not scroll can be too long.
    return std::nullopt;
  }
  for (std::vector<DigitPattern>& frame : frames) {
    // The colon is lit at its wired digit in every frame, so it stays put while the text scrolls
    // past.
    if (text.colon_lit && layout.colon) LightColon(frame, *layout.colon);
  }
  return frames;
}

SegmentFrame ReadSegmentFrame(std::string_view line, TSegModel kind, std::size_t count) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t bar = line.find('|', start);
    // Without a further bar, `bar - start` is larger than what remains, and substr clips it to the
    // rest of the line.
    fields.push_back(line.substr(start, bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // A closing bar is tolerated: for two digits, "a|b|" splits into three fields and the blank last
  // one is dropped. With exactly `count` fields a blank last one stays, as a dark digit.
  if (fields.size() == count + 1 && TrimmedOfBlanksAndControls(fields.back()).empty())
    fields.pop_back();
  SegmentFrame frame;
  if (fields.size() != count) {
    frame.problem =
        std::to_string(fields.size()) + " digits for a display of " + std::to_string(count);
    return frame;
  }
  for (std::string_view field : fields) {
    DigitPattern digit;
    std::string_view rest = field;
    while (!(rest = TrimmedOfBlanksAndControls(rest)).empty()) {
      const auto end = std::find_if(rest.begin(), rest.end(), IsBlankOrControl);
      const std::string_view name(rest.begin(), end);
      rest.remove_prefix(name.size());
      const std::optional<PlaceSet> places = PlacesOfSegment(name, kind);
      if (!places) {
        // The first unknown name ends the reading and returns no digits, not even those already
        // read.
        return {{},
                std::to_string(SegmentCount(kind)) + " segments have no segment " + Quoted(name)};
      }
      digit.places |= *places;
      if (!digit.text.empty()) digit.text += U' ';
      for (char c : name) digit.text += static_cast<char32_t>(c);
    }
    frame.digits.push_back(digit);
  }
  return frame;
}

// With as many entries as positions, all in range and none repeated, every position must occur
// exactly once.
bool IsDigitOrder(std::span<const int> order) {
  std::vector<bool> seen(order.size(), false);
  for (int position : order) {
    if (position < 0 || static_cast<std::size_t>(position) >= order.size() || seen[position])
      return false;
    seen[position] = true;
  }
  return true;
}

std::vector<int> ReversedDigitOrder(std::size_t count) {
  std::vector<int> order;
  // Counting from `count` down to 1 and storing k - 1 keeps the unsigned index from wrapping below
  // zero; a count of 3 gives 2, 1, 0.
  for (std::size_t k = count; k > 0; --k) order.push_back(static_cast<int>(k - 1));
  return order;
}

std::vector<DigitPattern> InWrittenOrder(const std::vector<DigitPattern>& from_left,
                                         std::span<const int> order) {
  std::vector<DigitPattern> written(from_left.size());
  // `order` must pass IsDigitOrder and be as long as `from_left`, since neither index is checked.
  // With the order 2, 0, 1 the leftmost digit is written last.
  for (std::size_t k = 0; k < from_left.size(); ++k) written[order[k]] = from_left[k];
  return written;
}

std::vector<uint32_t> EncodeDigits(const WiredDisplay& display,
                                   const std::vector<DigitPattern>& frame) {
  std::vector<uint32_t> words;
  for (const DigitPattern& digit : frame)
    words.push_back(display.Encode(digit.places, digit.extra_bits));
  return words;
}

std::vector<uint32_t> TransposeBits(std::span<const uint32_t> words, int width) {
  std::vector<uint32_t> transposed(static_cast<std::size_t>(width), 0);
  for (std::size_t d = 0; d < words.size(); ++d) {
    for (int m = 0; m < width; ++m) {
      // Bit m of word d becomes bit d of word m: the words 1 and 3 at width 2 become 3 and 2. As d
      // is a shift within 32 bits, there may be at most 32 words.
      if ((words[d] >> m) & 1u) transposed[m] |= uint32_t{1} << d;
    }
  }
  return transposed;
}

std::vector<uint32_t> DriverChipTable(const Wiring& wiring,
                                      const std::vector<DigitPattern>& written, int positions) {
  Wiring lit_is_one = wiring;
  // Set on a copy, so the table does not depend on the polarity in `wiring`, which stays as the
  // caller had it.
  lit_is_one.polarity = tcCC;
  return TransposeBits(EncodeDigits(WiredDisplay(lit_is_one), written), positions);
}

int DriverChipPositions(TSegModel kind, const std::optional<ColonWiring>& colon) {
  // bit_width is the highest set bit's position plus one, so colon bits of 0x100 need 9 positions
  // even if the segments need fewer.
  const int colon_positions = colon ? static_cast<int>(std::bit_width(colon->bits)) : 0;
  return std::max(SegmentCount(kind), colon_positions);
}
