// The display kinds, once. Everything else that knows the kinds reads this table or is
// checked against it when it compiles: the segment table's kind sets, the code word's width,
// the settings keys of the kind buttons, the built-in font and the companion's drawings,
// help and parsing. A new kind is a row here, its picture shapes if it needs new ones, and
// its caption in the catalogue and the translations.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "core/segments/segment_table.h"

// The two ways the shipped characters and drawings are laid out: seven bars (and a point),
// or the sixteen-stroke star with its split bars.
enum class DisplayFamily { SevenSegment, SixteenSegment };

// The records of the segment table a kind draws, bit n for the record of TSegPin n.
using RecordSet = uint32_t;

constexpr RecordSet Records(std::initializer_list<TSegPin> records) {
  RecordSet set = 0;
  for (TSegPin record : records) set |= RecordSet{1} << record;
  return set;
}

struct DisplayKind {
  TSegModel model;
  // The segment count as people and files write it: "--kind 15", "kinds 15", the manual.
  std::string_view name;
  // The code word's hexadecimal digits; its width is four bits each.
  int code_word_digits;
  DisplayFamily family;
  // The shapes of the segment table it draws.
  RecordSet records;
  // The window's radio button, which also names its key in settings files.
  std::string_view radio_button;
  // The catalogue entry of the button's caption.
  std::string_view caption;
};

inline constexpr RecordSet kSevenBars = Records({tpA, tpB, tpC, tpD, tpE, tpF, tpG});
inline constexpr RecordSet kFifteenStrokes =
    Records({tpA, tpB, tpC, tpD, tpE, tpF, tpG1, tpG2, tpH, tpJ, tpK, tpL, tpM, tpN, tpDP1});
inline constexpr RecordSet kSixteenStrokes =
    Records({tpA1, tpA2, tpB, tpC, tpD1, tpD2, tpE, tpF, tpG1, tpG2, tpH, tpJ, tpK, tpL, tpM, tpN});

// In the order the window shows the kinds and the help lists them.
// clang-format off
inline constexpr std::array<DisplayKind, 6> kDisplayKinds = {{
    {tmSeg7,  "7",  2, DisplayFamily::SevenSegment,   kSevenBars,
     "RadioButton_Seg7",  "str7"},
    {tmSeg8,  "8",  2, DisplayFamily::SevenSegment,   kSevenBars | Records({tpDP1}),
     "RadioButton_Seg8",  "str8"},
    {tmSeg15, "15", 4, DisplayFamily::SixteenSegment, kFifteenStrokes,
     "RadioButton_Seg15", "str15"},
    {tmSeg16, "16", 4, DisplayFamily::SixteenSegment, kSixteenStrokes,
     "RadioButton_Seg16", "str16"},
    {tmSeg17, "17", 6, DisplayFamily::SixteenSegment, kSixteenStrokes | Records({tpDP1}),
     "RadioButton_Seg17", "str17"},
    {tmSeg18, "18", 6, DisplayFamily::SixteenSegment, kSixteenStrokes | Records({tpDP1, tpDP2}),
     "RadioButton_Seg18", "str18"},
}};
// clang-format on

// Every kind, in the table's order.
inline constexpr std::array<TSegModel, kDisplayKinds.size()> kAllSegModels = [] {
  std::array<TSegModel, kDisplayKinds.size()> models{};
  for (std::size_t i = 0; i < kDisplayKinds.size(); ++i) models[i] = kDisplayKinds[i].model;
  return models;
}();

constexpr bool RowsAgree() {
  for (const DisplayKind& kind : kDisplayKinds) {
    const int segments = std::popcount(kind.records);
    // The value of a kind is its segment count minus one, and it draws that many segments.
    if (kind.model != segments - 1) return false;
    // Its name is that count.
    int named = 0;
    for (char c : kind.name) named = named * 10 + (c - '0');
    if (named != segments) return false;
    // A segment a bit: the word is wide enough for every segment, by whole digits.
    if (kind.code_word_digits * 4 < segments || kind.code_word_digits * 4 > 32) return false;
  }
  for (std::size_t i = 0; i < kDisplayKinds.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (kDisplayKinds[i].model == kDisplayKinds[j].model) return false;
    }
  }
  return true;
}
static_assert(RowsAgree(), "each kind once, its value, name, records and width agreeing");

// The row of `kind`; nothing for a value that is no display kind.
constexpr const DisplayKind* DisplayKindOf(TSegModel kind) {
  for (const DisplayKind& row : kDisplayKinds) {
    if (row.model == kind) return &row;
  }
  return nullptr;
}

// The position of `kind`'s row in the table (for arrays kept per kind); nothing for a value
// that is no display kind.
constexpr std::optional<std::size_t> DisplayKindIndex(TSegModel kind) {
  for (std::size_t i = 0; i < kDisplayKinds.size(); ++i) {
    if (kDisplayKinds[i].model == kind) return i;
  }
  return std::nullopt;
}

// The family of `kind`; the sixteen-segment one for a value that is no display kind.
constexpr DisplayFamily FamilyOf(TSegModel kind) {
  const DisplayKind* row = DisplayKindOf(kind);
  return row != nullptr ? row->family : DisplayFamily::SixteenSegment;
}

inline constexpr RecordSet kPointRecords = Records({tpDP1, tpDP2});

// The records of `kind` other than its points: two kinds with the same strokes take the same
// character shapes. Nothing for a value that is no display kind.
constexpr RecordSet StrokesOf(TSegModel kind) {
  const DisplayKind* row = DisplayKindOf(kind);
  return row != nullptr ? row->records & ~kPointRecords : 0;
}

// The kinds that draw `record`, as the segment table's records hold them: bit n for the kind
// of value n.
constexpr uint32_t KindsDrawing(TSegPin record) {
  uint32_t kinds = 0;
  for (const DisplayKind& kind : kDisplayKinds) {
    if ((kind.records & Records({record})) != 0) kinds |= uint32_t{1} << kind.model;
  }
  return kinds;
}

// The kinds' names in the table's order: "7", "8", ..., for messages and help.
std::vector<std::string_view> DisplayKindNames();
