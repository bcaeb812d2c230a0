// Builds the code word from the lit flags and pins of the current display kind.
#include "core/segments/code_word.h"

#include "core/segments/display_kinds.h"

int CodeWordDigitCount(TSegModel kind) {
  const DisplayKind* row = DisplayKindOf(kind);
  return row != nullptr ? row->code_word_digits : 0;
}

uint32_t CodeWordValue(const TSeg& seg) {
  uint32_t word = 0;
  // Every member writes its bit, lit or not, so when two segments share a pin the later one
  // in the table decides; a missing pin (-1) lands on bit 31, which no shown width keeps.
  ForEachSegmentOf(seg.SegmentTable, seg.CurrentSegType, [&word](const TSegStroke& stroke) {
    const uint32_t bit = uint32_t{1} << (static_cast<uint32_t>(stroke.Pin) & 31u);
    if (stroke.Lit) {
      word |= bit;
    } else {
      word &= ~bit;
    }
  });
  // A common anode lights a segment by pulling its line low, so every bit flips, including
  // those no segment uses.
  if (seg.CommonAnode != tcCC) word = ~word;
  const int digits = CodeWordDigitCount(seg.CurrentSegType);
  if (digits == 0) return 0;
  return word & ((uint32_t{1} << (digits * 4)) - 1);
}

std::string HexWordText(uint32_t value, int digits) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  while (digits < 8 && (value >> (4 * digits)) != 0) ++digits;
  std::string text(2 + digits, '0');
  text[1] = 'x';
  for (int i = 0; i < digits; ++i) text[1 + digits - i] = kHexDigits[(value >> (4 * i)) & 0xFu];
  return text;
}

std::string CodeWordText(const TSeg& seg) {
  return HexWordText(CodeWordValue(seg), CodeWordDigitCount(seg.CurrentSegType));
}
