// The built-in font: which places of a display each character lights. A shape is a set of
// places, never a code word, so that any wiring and polarity can encode it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/segments/segment_table.h"

// The places of a segment display, named as the pin edits name them. The top, bottom and
// middle bars are two places each (left half first); a display whose bar is one piece lights
// it for either half.
enum SegmentPlace : uint8_t {
  kPlaceA1,
  kPlaceA2,
  kPlaceB,
  kPlaceC,
  kPlaceD1,
  kPlaceD2,
  kPlaceE,
  kPlaceF,
  kPlaceG1,
  kPlaceG2,
  kPlaceH,
  kPlaceJ,
  kPlaceK,
  kPlaceL,
  kPlaceM,
  kPlaceN,
  kPlaceDP1,
  kPlaceDP2,
};
inline constexpr int kPlaceCount = 18;

// One bit per place, bit n for the place of value n.
using PlaceSet = uint32_t;

constexpr PlaceSet PlaceBit(SegmentPlace place) { return PlaceSet{1} << place; }

// The places a record of the segment table covers: one, or both halves of a whole bar.
PlaceSet PlacesOfRecord(TSegPin id);

// The name of a place, as its pin edit is named: "A1", "DP2".
std::string_view PlaceName(SegmentPlace place);

// The places `kind` can light, the union over its records.
PlaceSet PlacesOfKind(TSegModel kind);

// The shape of `character` on `kind`, from the seven-segment font for 7 and 8 segments and the
// sixteen-segment font above that. A point is left out on a display that has none, unless
// the point is the whole shape. Nothing when the font has no shape for the character, or the
// shape needs a place the display does not have.
std::optional<PlaceSet> ShapeOf(char32_t character, TSegModel kind);

// Every character the font can show on `kind`, in code order.
std::u32string CharactersOf(TSegModel kind);

// The named character sets of the export, in the order a table lists them.
enum class CharacterSet { Digits, Hex, Letters, Ascii };

// "digits", "hex", "letters", "ascii"; nothing for another name.
std::optional<CharacterSet> CharacterSetNamed(std::string_view name);
std::string_view CharacterSetName(CharacterSet set);

// The characters of a set on `kind`. The hexadecimal digits are "0123456789AbCdEF" on 7 and
// 8 segments, where B and D would look like 8 and 0, and upper case above; the letters are
// those the font has for the kind; ascii is every printable ASCII character, 32 to 126.
std::u32string CharactersOfSet(CharacterSet set, TSegModel kind);
