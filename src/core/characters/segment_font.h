// The built-in font: which places of a display each character lights. A shape is a set of
// places, never a code word, so that any wiring and polarity can encode it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/segments/display_kinds.h"
#include "core/segments/pin_segments.h"
#include "core/segments/segment_table.h"

// The places of a segment display: the pin edits' segments (pin_segments.h), in their order
// and with their names. The top, bottom and middle bars are two places each (left half
// first); a display whose bar is one piece lights it for either half.
#define TAVIK_SEGMENT_PLACE(segment, caption, default_pin) kPlace##segment,
enum SegmentPlace : uint8_t { TAVIK_PIN_SEGMENTS(TAVIK_SEGMENT_PLACE) };
#undef TAVIK_SEGMENT_PLACE
inline constexpr int kPlaceCount = static_cast<int>(kPinSegmentCount);

// One bit per place, bit n for the place of value n.
using PlaceSet = uint32_t;

constexpr PlaceSet PlaceBit(SegmentPlace place) { return PlaceSet{1} << place; }

// The places a record of the segment table covers: one, or both halves of a whole bar.
PlaceSet PlacesOfRecord(TSegPin id);

// `places` with each bar that is one piece on `kind` whole: a shape that names a bar by its left
// half (as font files and the pin edits name it) lights both halves, as the built-in shapes
// do, so it is drawn and compared as they are.
PlaceSet WithWholeBars(PlaceSet places, TSegModel kind);

// The name of a place, as its pin edit is named: "A1", "DP2".
std::string_view PlaceName(SegmentPlace place);

// The places `kind` can light, the union over its records.
PlaceSet PlacesOfKind(TSegModel kind);

// A font: for each display kind, the places each of its characters lights. The built-in font
// is one; a font file a person edits layers over it (see font_file.h).
class SegmentFont {
 public:
  using Shapes = std::map<char32_t, PlaceSet>;

  // The font the program ships: on 7 and 8 segments the digits, every letter in the case that
  // reads best and the common symbols; printable ASCII from 15 segments up, with shapes of
  // their own on 15 where a half bar would be lost. No two characters look alike on a kind
  // but those UnavoidableLookAlikes names.
  static const SegmentFont& BuiltIn();

  // The shape of `character` on `kind`. A point is left out on a display that has none,
  // unless the point is the whole shape. Nothing when the font has no shape for the
  // character, or the shape needs a place the display does not have.
  std::optional<PlaceSet> ShapeOf(char32_t character, TSegModel kind) const;

  // The character whose shape shows `character` on `kind`: the character itself when the font
  // has a shape for it there, else a letter in its other case when that one has a shape, so
  // that a word typed in lower case keeps its letters; nothing when neither has.
  std::optional<char32_t> ShownAs(char32_t character, TSegModel kind) const;

  // Every character the font can show on `kind`, in code order.
  std::u32string CharactersOf(TSegModel kind) const;

  // The shapes given for `kind` as they were given, before a missing point is left out.
  const Shapes& ShapesFor(TSegModel kind) const;

  // Gives `character` the shape `places` on `kind`; an empty shape takes the character out.
  void SetShape(TSegModel kind, char32_t character, PlaceSet places);

  friend bool operator==(const SegmentFont&, const SegmentFont&) = default;

 private:
  std::array<Shapes, kDisplayKinds.size()> shapes_;
};

// The built-in font's shape and characters: SegmentFont::BuiltIn().ShapeOf and CharactersOf.
std::optional<PlaceSet> ShapeOf(char32_t character, TSegModel kind);
std::u32string CharactersOf(TSegModel kind);

// The letters of `characters` that `font` shows in their other case on `kind`, once each.
std::u32string ShownInOtherCase(const SegmentFont& font, std::u32string_view characters,
                                TSegModel kind);

// The records of `kind` that `places` lights, bit n for the record of index n: two shapes
// look alike on a display exactly when these are the same.
uint32_t RecordsLit(PlaceSet places, TSegModel kind);

// The characters of `font` that share a look with another on `kind`: each group of two or
// more in code order, the groups in the order of their first character.
std::vector<std::u32string> LookAlikes(const SegmentFont& font, TSegModel kind);

// The groups of characters that cannot look different on `kind`, whatever their shapes: a
// look-alike group within one of them is no fault of the font.
std::span<const std::u32string_view> UnavoidableLookAlikes(TSegModel kind);

// Whether every character of `group` belongs to one unavoidable group of `kind`.
bool IsUnavoidableLookAlike(std::u32string_view group, TSegModel kind);

// The named character sets of the export, in the order a table lists them.
enum class CharacterSet { Digits, Hex, Letters, Ascii };
inline constexpr CharacterSet kCharacterSets[] = {CharacterSet::Digits, CharacterSet::Hex,
                                                  CharacterSet::Letters, CharacterSet::Ascii};

// "digits", "hex", "letters", "ascii"; nothing for another name.
std::optional<CharacterSet> CharacterSetNamed(std::string_view name);
std::string_view CharacterSetName(CharacterSet set);

// The characters of a set on `kind`. The hexadecimal digits are "0123456789AbCdEF" on 7 and
// 8 segments, where B and D would look like 8 and 0, and upper case above; the letters are
// those `font` has for the kind; ascii is every printable ASCII character, 32 to 126.
std::u32string CharactersOfSet(CharacterSet set, TSegModel kind,
                               const SegmentFont& font = SegmentFont::BuiltIn());
