// The built-in segment table: membership per kind and the naming rules that pin reading relies on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "built_in_table.h"
#include "core/segments/segment_table.h"

namespace {

// Membership is asked with an explicit kind, so the table's own current kind may be 0, which no
// segment belongs to.
TSeg FilledTable() { return BuiltInTable(static_cast<TSegModel>(0)); }

std::vector<int> MembersOf(const TSeg& seg, TSegModel kind) {
  std::vector<int> indexes;
  for (int i = 0; i < kSegmentCount; ++i)
    if (BelongsTo(seg.SegmentTable[i], kind)) indexes.push_back(i);
  return indexes;
}

TEST(SegmentTable, EachKindHasItsExactMembers) {
  const TSeg seg = FilledTable();
  struct Case {
    TSegModel kind;
    std::vector<int> members;
  };
  // Indexes rise because MembersOf walks the table in order. Seven segments use the whole bars 0,
  // 5 and 10; fifteen split only 10, into 11 and 12; from sixteen on, 0 and 5 give way to 1, 2 and
  // 6, 7. Index 19 is the point.
  const Case cases[] = {
      {tmSeg7, {0, 3, 4, 5, 8, 9, 10}},
      {tmSeg8, {0, 3, 4, 5, 8, 9, 10, 19}},
      {tmSeg15, {0, 3, 4, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {tmSeg16, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18}},
      {tmSeg17, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {tmSeg18, {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MembersOf(seg, c.kind), c.members) << "kind " << c.kind;
    // The range of the pin check rests on this: tmSeg8 is 7, so its eight segments use the bits 0
    // to 7.
    EXPECT_EQ(static_cast<int>(c.members.size()), c.kind + 1);
  }
}

TEST(SegmentTable, NamesAreUniqueWithinEveryKind) {
  const TSeg seg = FilledTable();
  for (TSegModel kind : kAllSegModels) {
    std::set<std::string> names;
    for (int i : MembersOf(seg, kind))
      EXPECT_TRUE(names.insert(seg.SegmentTable[i].Txt.Text).second)
          << seg.SegmentTable[i].Txt.Text << " twice in kind " << kind;
  }
}

TEST(SegmentTable, WholeBarsAndTheirHalvesNeverShareAKind) {
  const TSeg seg = FilledTable();
  // Each pair shares a name, so one pin edit serves both. Disjoint Models masks are what keeps
  // that name unique within a kind.
  const std::pair<int, int> same_name[] = {{tpA, tpA1}, {tpD, tpD1}, {tpG, tpG1}};
  for (auto [whole, half] : same_name) {
    EXPECT_EQ(seg.SegmentTable[whole].Txt.Text, seg.SegmentTable[half].Txt.Text);
    EXPECT_EQ(seg.SegmentTable[whole].Models & seg.SegmentTable[half].Models, 0u);
  }
}

TEST(SegmentTable, KindZeroAndOutOfRangeKindsHaveNoMembers) {
  const TSeg seg = FilledTable();
  // 5 lies just below tmSeg7, which is 6. 31 is the last bit number of a 32-bit word, and 32, -1
  // and 1000 fall outside it.
  for (int kind : {0, 5, 31, 32, -1, 1000})
    EXPECT_TRUE(MembersOf(seg, static_cast<TSegModel>(kind)).empty()) << kind;
}

TEST(SegmentTable, FillSetsIdentityShapeAndDarkness) {
  TSeg seg;
  // Lit is set so that a fill which skips it shows; Pin and the kind are set so that a fill which
  // resets them shows.
  seg.SegmentTable[tpB].Lit = true;
  seg.SegmentTable[tpB].Pin = 42;
  seg.CurrentSegType = tmSeg16;
  FillSegmentTable(seg, [](std::string_view) { return std::string("x"); });
  for (int i = 0; i < kSegmentCount; ++i) {
    EXPECT_EQ(seg.SegmentTable[i].Id, i);
    EXPECT_FALSE(seg.SegmentTable[i].Lit);
  }
  EXPECT_EQ(seg.SegmentTable[tpB].Pin, 42);  // pins belong to the pin mapping, not the table
  EXPECT_EQ(seg.CurrentSegType, tmSeg16);
  EXPECT_EQ(seg.SegmentTable[tpDP2].PtsMode, tmEllipse);
  EXPECT_EQ(seg.SegmentTable[tpDP2].Pts[1], (TPoint{40, 52}));
  EXPECT_EQ(seg.SegmentTable[tpJ].PtsCount, 4);
}

}  // namespace
