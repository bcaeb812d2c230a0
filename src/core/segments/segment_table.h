// The built-in segment geometry shared by the display kinds (display_kinds.h lists them), and
// the model state the user edits (lit flags, pins, kind, polarity, names switch).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The value is the segment count minus one, and also the bit of the kind in a record's set.
enum TSegModel : int32_t {
  tmSeg7 = 6,
  tmSeg8 = 7,
  tmSeg15 = 14,
  tmSeg16 = 15,
  tmSeg17 = 16,
  tmSeg18 = 17,
};

enum TPtsMode : int32_t { tmPoly = 0, tmEllipse = 1 };

enum TSegConfig : int32_t { tcCC = 0, tcCA = 1 };

// Identity of a record, equal to its index in the table.
enum TSegPin : int32_t {
  tpA,
  tpA1,
  tpA2,
  tpB,
  tpC,
  tpD,
  tpD1,
  tpD2,
  tpE,
  tpF,
  tpG,
  tpG1,
  tpG2,
  tpH,
  tpJ,
  tpK,
  tpL,
  tpM,
  tpN,
  tpDP1,
  tpDP2,
};

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSegTxt {
  std::string Text;
  TPoint Pos;
};

inline constexpr int kSegmentCount = 21;
inline constexpr int kMaxSegmentPoints = 6;

struct TSegStroke {
  bool Lit = false;
  TSegTxt Txt;
  uint32_t Models = 0;
  int32_t Pin = 0;
  TSegPin Id = tpA;
  TPtsMode PtsMode = tmPoly;
  uint8_t PtsCount = 0;
  std::array<TPoint, kMaxSegmentPoints> Pts{};
};
using PSegStroke = TSegStroke*;

struct TSeg {
  std::array<TSegStroke, kSegmentCount> SegmentTable{};
  TSegModel CurrentSegType = static_cast<TSegModel>(0);
  TSegConfig CommonAnode = tcCC;
  bool ShowLabels = false;
};
using PSeg = TSeg*;

// The one membership test every walk over the table uses.
constexpr bool BelongsTo(const TSegStroke& stroke, TSegModel kind) {
  return kind >= 0 && kind < 32 && (stroke.Models & (uint32_t{1} << kind)) != 0;
}

// One row of the built-in table; the name is given by its catalogue identifier so that the
// table follows the chosen language.
struct SegmentDefinition {
  TSegPin id;
  std::string_view name_identifier;
  TPoint text_pos;
  uint32_t models;
  TPtsMode mode;
  uint8_t count;
  std::array<TPoint, kMaxSegmentPoints> points;
};

const std::array<SegmentDefinition, kSegmentCount>& BuiltInSegments();

// The membership test for a row of the built-in table, as for a record.
constexpr bool BelongsTo(const SegmentDefinition& definition, TSegModel kind) {
  return kind >= 0 && kind < 32 && (definition.models & (uint32_t{1} << kind)) != 0;
}

// The untranslated name a catalogue identifier of the table stands for: "stra1" names "A1".
std::string BuiltInSegmentName(std::string_view identifier);

// Fills every record from the built-in table; `name_of` turns a catalogue identifier into the
// current (possibly translated) text. Pins and the three settings are left as they are.
void FillSegmentTable(TSeg& seg, const std::function<std::string(std::string_view)>& name_of);

// Calls `visit(record)` for each record of `kind`, in index order.
template <typename Table, typename Visit>
void ForEachSegmentOf(Table& table, TSegModel kind, Visit&& visit) {
  for (auto& stroke : table) {
    if (BelongsTo(stroke, kind)) visit(stroke);
  }
}
