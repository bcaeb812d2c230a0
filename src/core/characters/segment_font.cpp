// The built-in font, written as the places each character lights.
#include "core/characters/segment_font.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

constexpr const auto& kPlaceNames = kPinSegmentNames;

// "A B C" to a place set. A, D and G stand for the whole bar (both halves), so that the
// seven-segment shapes read as they are usually written. Evaluated at compile time: a
// misspelt name stops the build.
constexpr PlaceSet Places(std::string_view names) {
  PlaceSet set = 0;
  while (!names.empty()) {
    const std::size_t end = std::min(names.find(' '), names.size());
    const std::string_view name = names.substr(0, end);
    names.remove_prefix(end == names.size() ? end : end + 1);
    if (name.empty()) continue;
    if (name == "A") {
      set |= PlaceBit(kPlaceA1) | PlaceBit(kPlaceA2);
    } else if (name == "D") {
      set |= PlaceBit(kPlaceD1) | PlaceBit(kPlaceD2);
    } else if (name == "G") {
      set |= PlaceBit(kPlaceG1) | PlaceBit(kPlaceG2);
    } else {
      const auto found = std::find(kPlaceNames.begin(), kPlaceNames.end(), name);
      if (found == kPlaceNames.end()) throw std::invalid_argument("no such place");
      set |= PlaceSet{1} << (found - kPlaceNames.begin());
    }
  }
  return set;
}

struct Glyph {
  char32_t character;
  PlaceSet places;
};

// Seven segments and a point. A at the top, then clockwise B C D E F, G in the middle.
constexpr Glyph kSevenSegmentFont[] = {
    {U' ', Places("")},
    {U'"', Places("B F")},
    {U'\'', Places("B")},
    {U'(', Places("A D E F")},
    {U')', Places("A B C D")},
    {U'-', Places("G")},
    {U'.', Places("DP1")},
    {U'/', Places("B E G")},
    {U'0', Places("A B C D E F")},
    {U'1', Places("B C")},
    {U'2', Places("A B D E G")},
    {U'3', Places("A B C D G")},
    {U'4', Places("B C F G")},
    {U'5', Places("A C D F G")},
    {U'6', Places("A C D E F G")},
    {U'7', Places("A B C")},
    {U'8', Places("A B C D E F G")},
    {U'9', Places("A B C D F G")},
    {U'=', Places("D G")},
    {U'?', Places("A B E G DP1")},
    {U'A', Places("A B C E F G")},
    {U'C', Places("A D E F")},
    {U'E', Places("A D E F G")},
    {U'F', Places("A E F G")},
    {U'G', Places("A C D E F")},
    {U'H', Places("B C E F G")},
    {U'I', Places("E F")},
    {U'J', Places("B C D E")},
    {U'K', Places("A C E F G")},
    {U'L', Places("D E F")},
    {U'M', Places("A C E")},
    {U'N', Places("A B C E F")},
    {U'O', Places("A B C D E F")},
    {U'P', Places("A B E F G")},
    {U'S', Places("A C D F G")},
    {U'U', Places("B C D E F")},
    {U'W', Places("B D F")},
    {U'X', Places("B C E F G")},
    {U'Z', Places("A B D E G")},
    {U'[', Places("A D E F")},
    {U']', Places("A B C D")},
    {U'_', Places("D")},
    {U'b', Places("C D E F G")},
    {U'c', Places("D E G")},
    {U'd', Places("B C D E G")},
    {U'g', Places("A B C D F G")},
    {U'h', Places("C E F G")},
    {U'i', Places("C")},
    {U'j', Places("C D")},
    {U'l', Places("E F")},
    {U'n', Places("C E G")},
    {U'o', Places("C D E G")},
    {U'q', Places("A B C F G")},
    {U'r', Places("E G")},
    {U't', Places("D E F G")},
    {U'u', Places("C D E")},
    {U'v', Places("C D E")},
    {U'y', Places("B C D F G")},
    {U'|', Places("E F")},
    {U'\u00B0', Places("A B F G")},  // degree sign: the upper square
};

// Fourteen and sixteen segments. The outer ring is A1 A2 (top), B C (right), D2 D1 (bottom),
// E F (left); G1 G2 the middle bar; H J K the upper inner strokes from the top left corner,
// the top middle and the top right corner to the centre; L M N the lower ones from the centre
// to the bottom left corner, the bottom middle and the bottom right corner.
constexpr Glyph kSixteenSegmentFont[] = {
    {U' ', Places("")},
    {U'!', Places("B C DP1")},
    {U'"', Places("F J")},
    {U'#', Places("B C D G J M")},
    {U'$', Places("A C D F G J M")},
    {U'%', Places("A1 C D2 F G J K L M")},
    {U'&', Places("A1 D E G1 H J N")},
    {U'\'', Places("J")},
    {U'(', Places("K N")},
    {U')', Places("H L")},
    {U'*', Places("G H J K L M N")},
    {U'+', Places("G J M")},
    {U',', Places("L")},
    {U'-', Places("G")},
    {U'.', Places("DP1")},
    {U'/', Places("K L")},
    {U'0', Places("A B C D E F K L")},
    {U'1', Places("B C K")},
    {U'2', Places("A B D E G")},
    {U'3', Places("A B C D G2")},
    {U'4', Places("B C F G")},
    {U'5', Places("A D F G1 N")},
    {U'6', Places("A C D E F G")},
    {U'7', Places("A B C")},
    {U'8', Places("A B C D E F G")},
    {U'9', Places("A B C D F G")},
    {U':', Places("J M")},
    {U';', Places("J L")},
    {U'<', Places("G1 K N")},
    {U'=', Places("D G")},
    {U'>', Places("G2 H L")},
    {U'?', Places("A B G2 M DP1")},
    {U'@', Places("A B D E F G2 J")},
    {U'A', Places("A B C E F G")},
    {U'B', Places("A B C D G2 J M")},
    {U'C', Places("A D E F")},
    {U'D', Places("A B C D J M")},
    {U'E', Places("A D E F G1")},
    {U'F', Places("A E F G1")},
    {U'G', Places("A C D E F G2")},
    {U'H', Places("B C E F G")},
    {U'I', Places("A D J M")},
    {U'J', Places("B C D E")},
    {U'K', Places("E F G1 K N")},
    {U'L', Places("D E F")},
    {U'M', Places("B C E F H K")},
    {U'N', Places("B C E F H N")},
    {U'O', Places("A B C D E F")},
    {U'P', Places("A B E F G")},
    {U'Q', Places("A B C D E F N")},
    {U'R', Places("A B E F G N")},
    {U'S', Places("A C D F G")},
    {U'T', Places("A J M")},
    {U'U', Places("B C D E F")},
    {U'V', Places("E F K L")},
    {U'W', Places("B C E F L N")},
    {U'X', Places("H K L N")},
    {U'Y', Places("H K M")},
    {U'Z', Places("A D K L")},
    {U'[', Places("A2 D2 J M")},
    {U'\\', Places("H N")},
    {U']', Places("A1 D1 J M")},
    {U'^', Places("L N")},
    {U'_', Places("D")},
    {U'`', Places("H")},
    {U'a', Places("D E G M")},
    {U'b', Places("D1 E F G1 M")},
    {U'c', Places("D1 E G1")},
    {U'd', Places("B C D2 G2 M")},
    {U'e', Places("D1 E G1 L")},
    {U'f', Places("A2 G J M")},
    {U'g', Places("A1 D1 F G1 J M")},
    {U'h', Places("E F G1 M")},
    {U'i', Places("M")},
    {U'j', Places("D1 M")},
    {U'k', Places("J K M N")},
    {U'l', Places("D2 J M")},
    {U'm', Places("C E G M")},
    {U'n', Places("E G1 M")},
    {U'o', Places("D1 E G1 M")},
    {U'p', Places("A1 E F G1 J")},
    {U'q', Places("A1 F G1 J M")},
    {U'r', Places("E G1")},
    {U's', Places("D1 G2 N")},
    {U't', Places("D1 E F G1")},
    {U'u', Places("D1 E M")},
    {U'v', Places("E L")},
    {U'w', Places("C E L N")},
    {U'x', Places("G L N")},  // the lower half of X under the middle bar
    {U'y', Places("B C D G2 J")},
    {U'z', Places("D1 G1 L")},
    {U'{', Places("A2 D2 G1 J M")},
    {U'|', Places("J M")},
    {U'}', Places("A1 D1 G2 J M")},
    {U'~', Places("G1 K")},
};

// Fifteen segments have whole top and bottom bars: a character drawn on sixteen segments with
// half a bar would widen there into another shape ("[" into "I", "j" into an upside-down T), so
// these characters have shapes of their own, the rest are the sixteen-segment ones.
constexpr Glyph kFifteenSegmentShapes[] = {
    {U'%', Places("C F G J K L M")}, {U'&', Places("D E G1 H J N")}, {U'[', Places("A D E F")},
    {U']', Places("A B C D")},       {U'b', Places("C D E F G")},    {U'c', Places("D E G")},
    {U'd', Places("B C D E G")},     {U'e', Places("A B D E F G")},  {U'f', Places("G K M")},
    {U'g', Places("A D F G1 J M")},  {U'j', Places("C D")},          {U'l', Places("E F")},
    {U'o', Places("C D E G")},       {U'p', Places("A E F G1 J")},   {U'q', Places("A B C F G")},
    {U's', Places("D G1 N")},        {U't', Places("D E F G")},      {U'u', Places("C D E")},
    {U'z', Places("D G1 L")},        {U'{', Places("A D G1 J M")},   {U'}', Places("A D G2 J M")},
};

constexpr bool SortedByCharacter(std::span<const Glyph> font) {
  for (std::size_t i = 1; i < font.size(); ++i) {
    if (font[i - 1].character >= font[i].character) return false;
  }
  return true;
}
static_assert(SortedByCharacter(kSevenSegmentFont), "kept in code order, each character once");
static_assert(SortedByCharacter(kSixteenSegmentFont), "kept in code order, each character once");
static_assert(SortedByCharacter(kFifteenSegmentShapes), "kept in code order, each character once");

// Whether `kind` draws the sixteen-segment shapes with its top and bottom bars in one piece,
// where the shapes of kFifteenSegmentShapes replace those that light half a bar.
bool HasWholeOuterBars(TSegModel kind) {
  return FamilyOf(kind) == DisplayFamily::SixteenSegment &&
         (StrokesOf(kind) & Records({tpA, tpD})) != 0;
}

std::span<const Glyph> BuiltInGlyphsFor(TSegModel kind) {
  if (FamilyOf(kind) == DisplayFamily::SevenSegment) return kSevenSegmentFont;
  return kSixteenSegmentFont;
}

constexpr PlaceSet kPoints = PlaceBit(kPlaceDP1) | PlaceBit(kPlaceDP2);

std::optional<PlaceSet> ShapeOn(PlaceSet places, TSegModel kind) {
  const PlaceSet available = PlacesOfKind(kind);
  // "!" and "?" read well without their point; a lone point does not exist without one.
  if ((places & kPoints & ~available) != 0 && (places & ~kPoints) != 0) places &= available;
  if ((places & ~available) != 0) return std::nullopt;
  return places;
}

std::size_t KindIndex(TSegModel kind) {
  const std::optional<std::size_t> index = DisplayKindIndex(kind);
  if (!index) throw std::invalid_argument("no such display kind");
  return *index;
}

}  // namespace

PlaceSet PlacesOfRecord(TSegPin id) {
  switch (id) {
    case tpA: return PlaceBit(kPlaceA1) | PlaceBit(kPlaceA2);
    case tpA1: return PlaceBit(kPlaceA1);
    case tpA2: return PlaceBit(kPlaceA2);
    case tpB: return PlaceBit(kPlaceB);
    case tpC: return PlaceBit(kPlaceC);
    case tpD: return PlaceBit(kPlaceD1) | PlaceBit(kPlaceD2);
    case tpD1: return PlaceBit(kPlaceD1);
    case tpD2: return PlaceBit(kPlaceD2);
    case tpE: return PlaceBit(kPlaceE);
    case tpF: return PlaceBit(kPlaceF);
    case tpG: return PlaceBit(kPlaceG1) | PlaceBit(kPlaceG2);
    case tpG1: return PlaceBit(kPlaceG1);
    case tpG2: return PlaceBit(kPlaceG2);
    case tpH: return PlaceBit(kPlaceH);
    case tpJ: return PlaceBit(kPlaceJ);
    case tpK: return PlaceBit(kPlaceK);
    case tpL: return PlaceBit(kPlaceL);
    case tpM: return PlaceBit(kPlaceM);
    case tpN: return PlaceBit(kPlaceN);
    case tpDP1: return PlaceBit(kPlaceDP1);
    case tpDP2: return PlaceBit(kPlaceDP2);
  }
  return 0;
}

PlaceSet WithWholeBars(PlaceSet places, TSegModel kind) {
  PlaceSet whole = places;
  for (const SegmentDefinition& definition : BuiltInSegments()) {
    const PlaceSet record = PlacesOfRecord(definition.id);
    if (BelongsTo(definition, kind) && (record & places) != 0) whole |= record;
  }
  return whole;
}

std::string_view PlaceName(SegmentPlace place) { return kPlaceNames[place]; }

PlaceSet PlacesOfKind(TSegModel kind) {
  PlaceSet places = 0;
  for (const SegmentDefinition& definition : BuiltInSegments()) {
    if (BelongsTo(definition, kind)) places |= PlacesOfRecord(definition.id);
  }
  return places;
}

const SegmentFont& SegmentFont::BuiltIn() {
  static const SegmentFont font = [] {
    SegmentFont built;
    for (TSegModel kind : kAllSegModels) {
      for (const Glyph& glyph : BuiltInGlyphsFor(kind))
        built.shapes_[KindIndex(kind)][glyph.character] = glyph.places;
      if (!HasWholeOuterBars(kind)) continue;
      for (const Glyph& glyph : kFifteenSegmentShapes)
        built.shapes_[KindIndex(kind)][glyph.character] = glyph.places;
    }
    return built;
  }();
  return font;
}

std::optional<PlaceSet> SegmentFont::ShapeOf(char32_t character, TSegModel kind) const {
  const Shapes& shapes = ShapesFor(kind);
  const auto found = shapes.find(character);
  if (found == shapes.end()) return std::nullopt;
  return ShapeOn(found->second, kind);
}

std::optional<char32_t> SegmentFont::ShownAs(char32_t character, TSegModel kind) const {
  if (ShapeOf(character, kind)) return character;
  const auto c = static_cast<gunichar>(character);
  const gunichar other = g_unichar_isupper(c) ? g_unichar_tolower(c) : g_unichar_toupper(c);
  if (other != c && ShapeOf(other, kind)) return static_cast<char32_t>(other);
  return std::nullopt;
}

std::u32string ShownInOtherCase(const SegmentFont& font, std::u32string_view characters,
                                TSegModel kind) {
  std::u32string letters;
  for (char32_t character : characters) {
    const std::optional<char32_t> shown = font.ShownAs(character, kind);
    if (shown && *shown != character && letters.find(character) == std::u32string::npos)
      letters += character;
  }
  return letters;
}

std::u32string SegmentFont::CharactersOf(TSegModel kind) const {
  std::u32string characters;
  for (const auto& [character, places] : ShapesFor(kind)) {
    if (ShapeOn(places, kind)) characters += character;
  }
  return characters;
}

const SegmentFont::Shapes& SegmentFont::ShapesFor(TSegModel kind) const {
  return shapes_[KindIndex(kind)];
}

void SegmentFont::SetShape(TSegModel kind, char32_t character, PlaceSet places) {
  Shapes& shapes = shapes_[KindIndex(kind)];
  // The blank is a character with no places; only the blank may keep an empty shape.
  if (places == 0 && character != U' ') {
    shapes.erase(character);
  } else {
    shapes[character] = places;
  }
}

std::optional<PlaceSet> ShapeOf(char32_t character, TSegModel kind) {
  return SegmentFont::BuiltIn().ShapeOf(character, kind);
}

std::u32string CharactersOf(TSegModel kind) { return SegmentFont::BuiltIn().CharactersOf(kind); }

uint32_t RecordsLit(PlaceSet places, TSegModel kind) {
  uint32_t records = 0;
  for (const SegmentDefinition& definition : BuiltInSegments()) {
    if (BelongsTo(definition, kind) && (PlacesOfRecord(definition.id) & places) != 0)
      records |= uint32_t{1} << definition.id;
  }
  return records;
}

std::vector<std::u32string> LookAlikes(const SegmentFont& font, TSegModel kind) {
  std::map<uint32_t, std::u32string> by_look;
  std::vector<uint32_t> order;
  for (char32_t character : font.CharactersOf(kind)) {
    const uint32_t look = RecordsLit(*font.ShapeOf(character, kind), kind);
    std::u32string& group = by_look[look];
    if (group.empty()) order.push_back(look);
    group += character;
  }
  std::vector<std::u32string> groups;
  for (uint32_t look : order) {
    if (by_look[look].size() > 1) groups.push_back(by_look[look]);
  }
  return groups;
}

bool IsUnavoidableLookAlike(std::u32string_view group, TSegModel kind) {
  for (std::u32string_view allowed : UnavoidableLookAlikes(kind)) {
    if (std::all_of(group.begin(), group.end(),
                    [allowed](char32_t c) { return allowed.find(c) != std::u32string_view::npos; }))
      return true;
  }
  return false;
}

std::optional<CharacterSet> CharacterSetNamed(std::string_view name) {
  for (CharacterSet set : kCharacterSets) {
    if (CharacterSetName(set) == name) return set;
  }
  return std::nullopt;
}

std::string_view CharacterSetName(CharacterSet set) {
  switch (set) {
    case CharacterSet::Digits: return "digits";
    case CharacterSet::Hex: return "hex";
    case CharacterSet::Letters: return "letters";
    case CharacterSet::Ascii: return "ascii";
  }
  return {};
}

std::u32string CharactersOfSet(CharacterSet set, TSegModel kind, const SegmentFont& font) {
  const bool seven = FamilyOf(kind) == DisplayFamily::SevenSegment;
  switch (set) {
    case CharacterSet::Digits: return U"0123456789";
    case CharacterSet::Hex: return seven ? U"0123456789AbCdEF" : U"0123456789ABCDEF";
    case CharacterSet::Letters: {
      std::u32string letters;
      for (char32_t c : font.CharactersOf(kind)) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) letters += c;
      }
      return letters;
    }
    case CharacterSet::Ascii: {
      std::u32string ascii;
      for (char32_t c = 32; c <= 126; ++c) ascii += c;
      return ascii;
    }
  }
  return {};
}

std::span<const std::u32string_view> UnavoidableLookAlikes(TSegModel kind) {
  // Seven bars cannot tell these apart: each group is one shape that every one of its
  // characters is usually drawn as, and any other shape would not read as the character.
  static constexpr std::u32string_view kSevenSegments[] = {
      U"0O", U"2Z", U"5S", U"9g", U"HX", U"Il|", U"uv", U"(C[", U")]",
  };
  // A colon has no dots: it is the broken middle stroke a bar is drawn with.
  static constexpr std::u32string_view kSixteenSegments[] = {
      U":|",
  };
  // With whole top and bottom bars a bracket cannot be told from the letter it is drawn as.
  static constexpr std::u32string_view kFifteenSegments[] = {
      U":|",
      U"C[",
  };
  if (FamilyOf(kind) == DisplayFamily::SevenSegment) return kSevenSegments;
  if (HasWholeOuterBars(kind)) return kFifteenSegments;
  return kSixteenSegments;
}
