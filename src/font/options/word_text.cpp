// Parses code words and names their stray bits in reports.
#include "font/options/word_text.h"

#include <charconv>

#include "font/font_failure.h"
#include "font/options/wiring_choice.h"

namespace {

// Testing from bit 0 upwards gives the numbers in ascending order, and the check for empty text
// puts a comma only between them: 0x300 gives "8, 9", and 0 gives an empty string.
std::string BitList(uint32_t bits) {
  std::string text;
  for (int bit = 0; bit < 32; ++bit) {
    if ((bits >> bit) & 1u) text += (text.empty() ? "" : ", ") + std::to_string(bit);
  }
  return text;
}

}  // namespace

uint32_t ParseWord(const std::string& text) {
  std::string_view digits(text);
  int base = 10;
  // std::from_chars takes no "0x" or "0b" itself, so the prefix picks the base and is cut off
  // first.
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.starts_with("0b") || digits.starts_with("0B")) {
    base = 2;
    digits.remove_prefix(2);
  }
  uint32_t word = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), word, base);
  // Parsing stops without an error at the first character that is no digit, so "12z" is caught
  // only by comparing the end. A bare "0x" leaves no digits, and a ninth significant hex digit is
  // out of range.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
    throw FontFailure(Quoted(text) +
                      " is no code word (0x hexadecimal, 0b binary or decimal, at most 32 bits)");
  return word;
}

std::string StrayBitsReport(const std::string& word, uint32_t stray, TSegModel kind) {
  // Subtracting 1 and masking clears the lowest set bit, so nothing is left of a single one: 0x200
  // gives 0, while 0x300 leaves 0x200.
  const bool one = (stray & (stray - 1)) == 0;
  return word + ": " + (one ? "bit " : "bits ") + BitList(stray) + " light" + (one ? "s" : "") +
         " no segment of " + DisplayName(kind);
}

std::vector<uint32_t> ParseWords(const ParsedCommand& parsed, std::string_view command) {
  if (parsed.operands.empty())
    throw FontFailure(std::string(command) + " needs at least one WORD (see tavik-font " +
                      std::string(command) + " --help)");
  std::vector<uint32_t> words;
  // Order and duplicates are kept; the first bad operand throws out of ParseWord, so no partial
  // list is returned.
  for (const std::string& operand : parsed.operands) words.push_back(ParseWord(operand));
  return words;
}
