// The built-in font: the published seven-segment shapes, which characters each kind can show,
// and how a shape lands on a display with whole bars or without a point.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "core/characters/segment_font.h"

namespace {

PlaceSet Places(std::initializer_list<SegmentPlace> places) {
  PlaceSet set = 0;
  for (SegmentPlace place : places) set |= PlaceBit(place);
  return set;
}

// The whole bars of a seven-segment display.
const PlaceSet kA = Places({kPlaceA1, kPlaceA2});
const PlaceSet kD = Places({kPlaceD1, kPlaceD2});
const PlaceSet kG = Places({kPlaceG1, kPlaceG2});
const PlaceSet kB = PlaceBit(kPlaceB), kC = PlaceBit(kPlaceC), kE = PlaceBit(kPlaceE),
               kF = PlaceBit(kPlaceF);

TEST(SegmentFont, SevenSegmentDigitsAndHexLettersAreTheWellKnownShapes) {
  const std::pair<char32_t, PlaceSet> cases[] = {
      {U'0', kA | kB | kC | kD | kE | kF},
      {U'1', kB | kC},
      {U'2', kA | kB | kD | kE | kG},
      {U'3', kA | kB | kC | kD | kG},
      {U'4', kB | kC | kF | kG},
      {U'5', kA | kC | kD | kF | kG},
      {U'6', kA | kC | kD | kE | kF | kG},
      {U'7', kA | kB | kC},
      {U'8', kA | kB | kC | kD | kE | kF | kG},
      {U'9', kA | kB | kC | kD | kF | kG},
      {U'A', kA | kB | kC | kE | kF | kG},
      {U'b', kC | kD | kE | kF | kG},
      {U'C', kA | kD | kE | kF},
      {U'd', kB | kC | kD | kE | kG},
      {U'E', kA | kD | kE | kF | kG},
      {U'F', kA | kE | kF | kG},
      {U'H', kB | kC | kE | kF | kG},
      {U'L', kD | kE | kF},
      {U'-', kG},
      {U'_', kD},
      {U'\u00B0', kA | kB | kF | kG},
      {U' ', 0},
  };
  for (const auto& [character, places] : cases) {
    for (TSegModel kind : {tmSeg7, tmSeg8}) {
      EXPECT_EQ(ShapeOf(character, kind), places)
          << "U+" << std::hex << static_cast<unsigned>(character);
    }
  }
}

TEST(SegmentFont, WhatEachKindCanShow) {
  // Seven segments have no point, sixteen neither: a lone point has no shape there, while "!"
  // keeps its stroke.
  EXPECT_EQ(ShapeOf(U'.', tmSeg7), std::nullopt);
  EXPECT_EQ(ShapeOf(U'.', tmSeg8), PlaceBit(kPlaceDP1));
  EXPECT_EQ(ShapeOf(U'.', tmSeg16), std::nullopt);
  EXPECT_EQ(ShapeOf(U'!', tmSeg16), kB | kC);
  EXPECT_EQ(ShapeOf(U'!', tmSeg17), kB | kC | PlaceBit(kPlaceDP1));
  EXPECT_EQ(ShapeOf(U'm', tmSeg8), std::nullopt);  // no such shape on seven segments
  EXPECT_EQ(ShapeOf(U'\u00E9', tmSeg18), std::nullopt);

  // From fifteen segments up, every printable ASCII character has a shape (the point
  // excepted on sixteen), and no two letters of one case look the same.
  for (TSegModel kind : {tmSeg15, tmSeg16, tmSeg17, tmSeg18}) {
    for (char32_t c = 32; c <= 126; ++c) {
      if (kind == tmSeg16 && c == U'.') continue;
      EXPECT_TRUE(ShapeOf(c, kind).has_value()) << "kind " << kind << " character " << char(c);
    }
    for (char32_t first : {U'A', U'a'}) {
      for (char32_t a = first; a < first + 26; ++a) {
        for (char32_t b = a + 1; b < first + 26; ++b)
          EXPECT_NE(ShapeOf(a, kind), ShapeOf(b, kind)) << char(a) << " " << char(b);
      }
    }
  }
  // A whole bar lights for either half: the top of "T" is one bar on fifteen segments.
  EXPECT_EQ(ShapeOf(U'T', tmSeg15), ShapeOf(U'T', tmSeg16));
  EXPECT_EQ(ShapeOf(U'[', tmSeg16), Places({kPlaceA2, kPlaceD2, kPlaceJ, kPlaceM}));
}

// Two characters that light the same segments cannot be told apart on the display: the font
// may share a look only within the groups it names as unavoidable, and every group it names
// must really share one look, or the list tells the reader of the manual page a falsehood.
TEST(SegmentFont, NoLookAlikesButTheUnavoidableOnes) {
  const SegmentFont& font = SegmentFont::BuiltIn();
  for (TSegModel kind : kAllSegModels) {
    for (const std::u32string& group : LookAlikes(font, kind)) {
      std::string shown;
      for (char32_t c : group) shown += static_cast<char>(c < 128 ? c : '?');
      EXPECT_TRUE(IsUnavoidableLookAlike(group, kind)) << "kind " << kind << ": " << shown;
    }
    for (std::u32string_view group : UnavoidableLookAlikes(kind)) {
      std::set<uint32_t> looks;
      for (char32_t c : group) {
        const std::optional<PlaceSet> shape = font.ShapeOf(c, kind);
        ASSERT_TRUE(shape.has_value()) << "kind " << kind << " U+" << std::hex << +c;
        looks.insert(RecordsLit(*shape, kind));
      }
      EXPECT_EQ(looks.size(), 1u) << "kind " << kind << " names a group that looks different";
    }
  }
}

// Seven and eight segments show every letter in one case or the other, and the symbols a
// reading, a menu or a temperature needs.
TEST(SegmentFont, SevenSegmentsCoverTheLettersAndCommonSymbols) {
  for (TSegModel kind : {tmSeg7, tmSeg8}) {
    for (char32_t upper = U'A'; upper <= U'Z'; ++upper) {
      EXPECT_TRUE(ShapeOf(upper, kind) || ShapeOf(upper - U'A' + U'a', kind))
          << "kind " << kind << " letter " << char(upper);
    }
    for (char32_t symbol : std::u32string_view(U"-_=\"'[]()?/|\u00B0 ")) {
      EXPECT_TRUE(ShapeOf(symbol, kind).has_value())
          << "kind " << kind << " U+" << std::hex << +symbol;
    }
  }
}

// A letter the font has only in the other case is shown in that case; the font's own shape
// comes first, and a character that has no case, or neither, has none.
TEST(SegmentFont, LettersWithoutAShapeOfTheirOwnAreShownInTheOtherCase) {
  const std::tuple<char32_t, TSegModel, std::optional<char32_t>> cases[] = {
      {U'e', tmSeg8, U'E'},  {U'p', tmSeg7, U'P'},         {U'm', tmSeg7, U'M'},
      {U'E', tmSeg8, U'E'},  {U'B', tmSeg8, U'b'},         {U'h', tmSeg8, U'h'},
      {U'x', tmSeg16, U'x'}, {U'$', tmSeg8, std::nullopt}, {U'\u00B5', tmSeg18, std::nullopt},
  };
  for (const auto& [character, kind, shown] : cases)
    EXPECT_EQ(SegmentFont::BuiltIn().ShownAs(character, kind), shown) << char(character);
  EXPECT_EQ(ShownInOtherCase(SegmentFont::BuiltIn(), U"help, Bob", tmSeg8), U"epB");
  EXPECT_EQ(ShownInOtherCase(SegmentFont::BuiltIn(), U"help", tmSeg16), U"");
}

TEST(SegmentFont, CharacterSets) {
  EXPECT_EQ(CharactersOfSet(CharacterSet::Hex, tmSeg8), U"0123456789AbCdEF");
  EXPECT_EQ(CharactersOfSet(CharacterSet::Hex, tmSeg17), U"0123456789ABCDEF");
  EXPECT_EQ(CharactersOfSet(CharacterSet::Letters, tmSeg7), U"ACEFGHIJKLMNOPSUWXZbcdghijlnoqrtuvy");
  EXPECT_EQ(CharactersOfSet(CharacterSet::Letters, tmSeg15).size(), 52u);
  EXPECT_EQ(CharactersOfSet(CharacterSet::Ascii, tmSeg7).size(), 95u);
  EXPECT_EQ(CharactersOfSet(CharacterSet::Digits, tmSeg18), U"0123456789");
  EXPECT_EQ(CharacterSetNamed("hex"), CharacterSet::Hex);
  EXPECT_EQ(CharacterSetNamed("Hex"), std::nullopt);
}

TEST(SegmentFont, RecordsOfEveryKindCoverDistinctPlaces) {
  for (TSegModel kind : kAllSegModels) {
    PlaceSet covered = 0;
    int count = 0;
    for (const SegmentDefinition& definition : BuiltInSegments()) {
      if (!BelongsTo(definition, kind)) continue;
      EXPECT_EQ(covered & PlacesOfRecord(definition.id), 0u) << "kind " << kind;
      covered |= PlacesOfRecord(definition.id);
      ++count;
    }
    EXPECT_EQ(count, kind + 1);
    EXPECT_EQ(covered, PlacesOfKind(kind));
  }
  EXPECT_EQ(PlaceName(kPlaceDP2), "DP2");
}

}  // namespace
