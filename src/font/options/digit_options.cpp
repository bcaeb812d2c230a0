// Reads the display's options of the text command and checks them against the wiring.
#include "font/options/digit_options.h"

#include <string>

#include "core/base/ascii_text.h"
#include "font/font_failure.h"
#include "font/options/wiring_choice.h"

namespace {

// Output stays small enough to read and paste whatever the count asked for.
constexpr std::size_t kMostWordsOfDigits = 64;

WordLayout ChooseWordLayout(const ParsedCommand& parsed) {
  const std::string* given = parsed.Value("layout");
  if (given == nullptr || *given == kWordLayoutNames[0]) return WordLayout::Digits;
  if (*given == kWordLayoutNames[1]) return WordLayout::Segments;
  throw FontFailure("--layout takes digits or segments, not " + Quoted(*given));
}

std::size_t ChooseCount(const ParsedCommand& parsed, WordLayout words, TSegModel kind) {
  const std::string* given = parsed.Value("digits");
  if (given == nullptr) throw FontFailure("text needs --digits N (see tavik-font text --help)");
  const std::size_t most = MostDigits(words, kind);
  const std::optional<int> count = WholeNumber(*given);
  if (!count || *count < 1 || static_cast<std::size_t>(*count) > most) {
    throw FontFailure(
        "--digits takes 1 to " + std::to_string(most) +
        (words == WordLayout::Segments
             ? " with --layout segments on " + DisplayName(kind) + " (one bit of a word per digit)"
             : std::string()) +
        ", not " + Quoted(*given));
  }
  return static_cast<std::size_t>(*count);
}

DigitAlign ChooseAlign(const ParsedCommand& parsed, bool scroll) {
  const std::string* given = parsed.Value("align");
  if (given == nullptr) return DigitAlign::Right;
  if (scroll) throw FontFailure("a scrolling text takes no --align");
  if (*given == kAlignNames[1]) return DigitAlign::Right;
  if (*given == kAlignNames[0]) return DigitAlign::Left;
  throw FontFailure("--align takes left or right, not " + Quoted(*given));
}

// "2013", "reverse", or figures separated by commas for displays of more than ten digits.
std::vector<int> ChooseOrder(const ParsedCommand& parsed, std::size_t count) {
  const std::string* given = parsed.Value("order");
  if (given == nullptr) return {};
  if (*given == kReversedOrderName) return ReversedDigitOrder(count);
  std::vector<int> order;
  const bool commas = given->find(',') != std::string::npos;
  std::string_view rest(*given);
  while (!rest.empty()) {
    const std::size_t length = commas ? std::min(rest.find(','), rest.size()) : 1;
    const std::optional<int> figure = WholeNumber(rest.substr(0, length));
    order.push_back(figure.value_or(-1));
    rest.remove_prefix(std::min(rest.size(), length + (commas ? 1 : 0)));
  }
  if (order.size() != count || !IsDigitOrder(order)) {
    throw FontFailure("--order takes each of 0 to " + std::to_string(count - 1) + " once" +
                      (count > 10 ? ", separated by commas," : "") + " or reverse, not " +
                      Quoted(*given));
  }
  return order;
}

// "D:WHAT", D counted from the left from 1.
std::pair<std::size_t, std::string_view> DigitAndWhat(std::string_view option,
                                                      std::string_view given, std::size_t count,
                                                      std::string_view what) {
  const std::size_t colon = given.find(':');
  const std::optional<int> digit =
      colon == std::string_view::npos ? std::nullopt : WholeNumber(given.substr(0, colon));
  if (!digit || *digit < 1 || static_cast<std::size_t>(*digit) > count) {
    throw FontFailure(std::string(option) + " takes D:" + std::string(what) +
                      ", D a digit from the left, 1 to " + std::to_string(count) + "; not " +
                      Quoted(given));
  }
  return {static_cast<std::size_t>(*digit - 1), given.substr(colon + 1)};
}

std::optional<ColonWiring> ChooseColon(const ParsedCommand& parsed, const Wiring& wiring,
                                       std::size_t count) {
  const std::string* segment = parsed.Value("colon");
  const std::string* bit = parsed.Value("colon-bit");
  if (segment != nullptr && bit != nullptr)
    throw FontFailure("give --colon or --colon-bit, not both");
  if (segment != nullptr) {
    const auto [digit, name] = DigitAndWhat("--colon", *segment, count, "SEGMENT");
    const std::optional<PlaceSet> places = PlacesOfSegment(name, wiring.kind);
    if (!places)
      throw FontFailure("--colon: " + DisplayName(wiring.kind) + " have no segment " +
                        Quoted(name));
    return ColonWiring{digit, *places, 0};
  }
  if (bit != nullptr) {
    const auto [digit, number] = DigitAndWhat("--colon-bit", *bit, count, "BIT");
    const int bits = CodeWordBits(wiring.kind);
    const std::optional<int> value = WholeNumber(number);
    if (!value || *value < 0 || *value >= bits)
      throw FontFailure("--colon-bit: the bit is 0 to " + std::to_string(bits - 1) + " on " +
                        DisplayName(wiring.kind) + ", not " + Quoted(number));
    const uint32_t word_bit = uint32_t{1} << *value;
    // Lit by itself under the wiring's own polarity, a bit that is a segment's pin decodes to it.
    Wiring lit_is_one = wiring;
    lit_is_one.polarity = tcCC;
    const WiredDisplay display(lit_is_one);
    const std::vector<std::string> names = display.LitSegmentNames(display.Decode(word_bit).places);
    if (!names.empty())
      throw FontFailure("--colon-bit: bit " + std::to_string(*value) + " is segment " +
                        names.front() + "'s pin; --colon " + std::to_string(digit + 1) + ":" +
                        names.front() + " lights it");
    return ColonWiring{digit, 0, word_bit};
  }
  return std::nullopt;
}

}  // namespace

std::size_t MostDigits(WordLayout words, TSegModel kind) {
  return words == WordLayout::Segments ? static_cast<std::size_t>(CodeWordBits(kind))
                                       : kMostWordsOfDigits;
}

DigitDisplay ChooseDigitDisplay(const ParsedCommand& parsed, const Wiring& wiring, bool scroll) {
  DigitDisplay display;
  display.words = ChooseWordLayout(parsed);
  DigitLayout& layout = display.layout;
  layout.count = ChooseCount(parsed, display.words, wiring.kind);
  layout.align = ChooseAlign(parsed, scroll);
  layout.scroll = scroll;
  layout.colon = ChooseColon(parsed, wiring, layout.count);
  display.order = ChooseOrder(parsed, layout.count);
  return display;
}

DigitDisplay ModuleDigitDisplay(const ParsedCommand& parsed, std::size_t digits, bool scroll) {
  for (std::string_view option : {"digits", "order", "layout", "colon", "colon-bit"}) {
    if (parsed.Value(option) != nullptr)
      throw FontFailure("give --module or --" + std::string(option) +
                        ", not both: the module says how its digits are laid out");
  }
  DigitDisplay display;
  display.layout.count = digits;
  display.layout.align = ChooseAlign(parsed, scroll);
  display.layout.scroll = scroll;
  return display;
}
