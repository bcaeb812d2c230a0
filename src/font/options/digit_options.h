// The text command's options that describe the display of several digits: --digits, --layout,
// --align, --order, --colon and --colon-bit.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/characters/digit_text.h"
#include "core/segments/wiring.h"
#include "font/options/command_line.h"

enum class WordLayout { Digits, Segments };

// The values of --layout and --align, in the order of their enumerations.
inline constexpr std::string_view kWordLayoutNames[] = {"digits", "segments"};
inline constexpr std::string_view kAlignNames[] = {"left", "right"};
// The value of --order that reverses the digits, besides the figures of an order.
inline constexpr std::string_view kReversedOrderName = "reverse";

struct DigitDisplay {
  WordLayout words = WordLayout::Digits;
  DigitLayout layout;
  std::vector<int> order;  // the digits' order (see IsDigitOrder); empty: as they stand
};

// The display the options describe, for the wiring's kind; a FontFailure naming the option
// that is wrong. `scroll` is whether the text scrolls, where an alignment has no use.
DigitDisplay ChooseDigitDisplay(const ParsedCommand& parsed, const Wiring& wiring, bool scroll);

// The display of a module, whose digits, order and colon the module gives: a FontFailure for
// the options that would say otherwise.
DigitDisplay ModuleDigitDisplay(const ParsedCommand& parsed, std::size_t digits, bool scroll);

// The most digits the word layout allows: 64 words of digits, or one bit per digit in the
// kind's word for the driver-chip table.
std::size_t MostDigits(WordLayout words, TSegModel kind);
