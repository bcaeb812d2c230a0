// The built-in segment table: shapes in picture pixels, name positions, and the kinds that
// draw each shape as display_kinds.h gives them.
#include "core/segments/segment_table.h"

#include <algorithm>

#include "core/segments/display_kinds.h"

namespace {

// clang-format off
constexpr std::array<SegmentDefinition, kSegmentCount> kTable = {{
    {tpA, "stra1", {109, 33}, KindsDrawing(tpA), tmPoly, 6,
     {{{62, 36}, {69, 29}, {164, 29}, {171, 38}, {156, 52}, {74, 52}}}},
    {tpA1, "stra1", {81, 33}, KindsDrawing(tpA1), tmPoly, 5,
     {{{62, 36}, {69, 29}, {115, 29}, {111, 52}, {74, 52}}}},
    {tpA2, "stra2", {135, 33}, KindsDrawing(tpA2), tmPoly, 5,
     {{{116, 52}, {120, 29}, {164, 29}, {171, 38}, {156, 52}}}},
    {tpB, "strb", {161, 81}, KindsDrawing(tpB), tmPoly, 6,
     {{{158, 56}, {174, 43}, {182, 51}, {169, 125}, {156, 136}, {146, 126}}}},
    {tpC, "strc", {143, 180}, KindsDrawing(tpC), tmPoly, 6,
     {{{140, 155}, {154, 144}, {164, 154}, {150, 234}, {141, 241}, {127, 225}}}},
    {tpD, "strd1", {75, 232}, KindsDrawing(tpD), tmPoly, 6,
     {{{28, 242}, {44, 228}, {124, 228}, {138, 244}, {131, 251}, {34, 251}}}},
    {tpD1, "strd1", {49, 232}, KindsDrawing(tpD1), tmPoly, 5,
     {{{28, 242}, {44, 228}, {81, 228}, {77, 251}, {35, 251}}}},
    {tpD2, "strd2", {100, 232}, KindsDrawing(tpD2), tmPoly, 5,
     {{{82, 251}, {86, 228}, {124, 228}, {138, 244}, {131, 251}}}},
    {tpE, "stre", {32, 180}, KindsDrawing(tpE), tmPoly, 6,
     {{{17, 229}, {29, 155}, {44, 144}, {54, 155}, {42, 224}, {24, 238}}}},
    {tpF, "strf", {49, 81}, KindsDrawing(tpF), tmPoly, 6,
     {{{36, 126}, {49, 46}, {57, 39}, {71, 56}, {60, 125}, {45, 136}}}},
    {tpG, "strg1", {91, 133}, KindsDrawing(tpG), tmPoly, 6,
     {{{47, 141}, {61, 129}, {143, 129}, {152, 139}, {138, 151}, {56, 151}}}},
    {tpG1, "strg1", {68, 133}, KindsDrawing(tpG1), tmPoly, 5,
     {{{47, 141}, {61, 129}, {99, 129}, {95, 151}, {56, 151}}}},
    {tpG2, "strg2", {115, 133}, KindsDrawing(tpG2), tmPoly, 5,
     {{{100, 151}, {104, 129}, {143, 129}, {152, 139}, {138, 151}}}},
    {tpH, "strh", {77, 81}, KindsDrawing(tpH), tmPoly, 6,
     {{{75, 57}, {83, 57}, {93, 84}, {87, 123}, {81, 123}, {70, 95}}}},
    {tpJ, "strj", {105, 81}, KindsDrawing(tpJ), tmPoly, 4,
     {{{91, 123}, {102, 57}, {127, 57}, {115, 123}}}},
    {tpK, "strk", {132, 81}, KindsDrawing(tpK), tmPoly, 6,
     {{{119, 123}, {126, 84}, {145, 57}, {153, 57}, {146, 98}, {127, 123}}}},
    {tpL, "strl", {60, 180}, KindsDrawing(tpL), tmPoly, 6,
     {{{47, 223}, {54, 183}, {73, 156}, {80, 156}, {73, 197}, {54, 223}}}},
    {tpM, "strm", {86, 180}, KindsDrawing(tpM), tmPoly, 4,
     {{{73, 223}, {85, 156}, {108, 156}, {97, 223}}}},
    {tpN, "strn", {114, 180}, KindsDrawing(tpN), tmPoly, 6,
     {{{107, 196}, {113, 156}, {119, 156}, {129, 188}, {123, 223}, {117, 223}}}},
    {tpDP1, "strdp1", {167, 234}, KindsDrawing(tpDP1), tmEllipse, 2, {{{164, 228}, {187, 251}}}},
    {tpDP2, "strdp2", {20, 35}, KindsDrawing(tpDP2), tmEllipse, 2, {{{17, 29}, {40, 52}}}},
}};
// clang-format on

}  // namespace

// The table is a constant with static storage, so callers may keep the reference as long as the
// program runs. Its row order is the record order that names and walks follow.
const std::array<SegmentDefinition, kSegmentCount>& BuiltInSegments() { return kTable; }

std::string BuiltInSegmentName(std::string_view identifier) {
  // Drops the three-character prefix of a catalogue identifier: "strdp1" leaves "dp1", which
  // becomes "DP1" below. substr throws when its start lies beyond the end, so the start is held to
  // the length and a shorter identifier gives an empty name.
  std::string name(identifier.substr(std::min<std::size_t>(identifier.size(), 3)));
  for (char& c : name) {
    // Touches ASCII letters only, so digits pass through and the result does not depend on the
    // locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

// Fills all records whatever the kind, so a later change of kind needs no refill. `name_of` is
// called once per record, and rows that share an identifier, such as tpA and tpA1 with "stra1",
// get the same name; only the kind tells them apart. ReadPins finds records by this name, so the
// table has to be filled before pins are read.
void FillSegmentTable(TSeg& seg, const std::function<std::string(std::string_view)>& name_of) {
  for (int i = 0; i < kSegmentCount; ++i) {
    const SegmentDefinition& definition = kTable[i];
    TSegStroke& stroke = seg.SegmentTable[i];
    // The identity comes from the index, not from the row's own id, so the rows of kTable must
    // stay in the order of TSegPin: row 3 has to be tpB, whose value is 3. PlacesOfSegment goes by
    // the row's id and WiredDisplay by this one, and they agree only while that order holds.
    stroke.Id = static_cast<TSegPin>(i);
    stroke.Txt.Text = name_of(definition.name_identifier);
    stroke.Txt.Pos = definition.text_pos;
    stroke.Models = definition.models;
    stroke.PtsMode = definition.mode;
    stroke.Lit = false;
    stroke.PtsCount = definition.count;
    // Copies just the points the row defines. A four-point shape such as tpJ leaves slots 4 and 5
    // as they were, so readers must stop at PtsCount. A row's count must not exceed
    // kMaxSegmentPoints.
    for (int p = 0; p < definition.count; ++p) stroke.Pts[p] = definition.points[p];
  }
}
