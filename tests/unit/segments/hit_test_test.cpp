// Hit testing: borders, the rounded circle test, the built-in shapes and first-hit priority.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "built_in_table.h"
#include "core/segments/hit_test.h"

namespace {

// The size a new SegmentPainter picture has. The scans below cover x from 0 to 199 and y from 0 to
// 279; a shape beyond that would go unchecked.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 280;

// Builds a free-standing polygon that belongs to no table, for PointInSegment and not for
// FindSegmentAt. There may be no more points than Pts holds, as the count is not checked.
TSegStroke Polygon(std::initializer_list<TPoint> points) {
  TSegStroke stroke;
  stroke.PtsMode = tmPoly;
  // PtsCount is both the next free slot and the final count, so it has to start at 0.
  for (const TPoint& point : points) stroke.Pts[stroke.PtsCount++] = point;
  return stroke;
}

// The two points are opposite corners of a box. The shape tested is a circle about the middle of
// that box, with half its width as radius, even where the box is not square.
TSegStroke Ellipse(TPoint top_left, TPoint bottom_right) {
  TSegStroke stroke;
  stroke.PtsMode = tmEllipse;
  stroke.PtsCount = 2;
  stroke.Pts[0] = top_left;
  stroke.Pts[1] = bottom_right;
  return stroke;
}

TEST(HitTest, PolygonBorderCountsAsInside) {
  const TSeg seg = BuiltInTable(tmSeg7);
  EXPECT_EQ(FindSegmentAt(seg, 100, 40), tpA);
  EXPECT_EQ(FindSegmentAt(seg, 100, 20), -1);
  // A's upper edge runs from (69,29) to (164,29) and both ends count; one pixel further on either
  // side misses.
  for (int x = 69; x <= 164; ++x) EXPECT_EQ(FindSegmentAt(seg, x, 29), tpA) << "x " << x;
  EXPECT_EQ(FindSegmentAt(seg, 68, 29), -1);
  EXPECT_EQ(FindSegmentAt(seg, 165, 29), -1);
  for (int y = 30; y < 52; ++y) EXPECT_EQ(FindSegmentAt(seg, 100, y), tpA) << "y " << y;
  EXPECT_EQ(FindSegmentAt(seg, 100, 52), tpA);  // bottom edge (74,52)-(156,52)
  EXPECT_EQ(FindSegmentAt(seg, 100, 53), -1);
  // Every vertex lies on two edges.
  for (int i = 0; i < seg.SegmentTable[tpA].PtsCount; ++i) {
    const TPoint& vertex = seg.SegmentTable[tpA].Pts[i];
    EXPECT_TRUE(PointInSegment(vertex.X, vertex.Y, seg.SegmentTable[tpA])) << "vertex " << i;
  }
}

// A distance that rounds to the radius of 11 still counts. The root of 132 is about 11.49 and
// rounds to 11, that of 133 is about 11.53 and rounds to 12. So (9,7) with 130 is inside and
// (10,6) with 136 is outside.
TEST(HitTest, DecimalPointsUseTheRoundedCircleDistance) {
  struct Offset {
    int dx, dy;
    bool inside;  // s = dx² + dy² <= 132
  };
  const Offset offsets[] = {
      {0, 0, true},   {11, 3, true},   {9, 7, true},   {-11, -3, true},  {-9, 7, true},
      {11, 0, true},  {0, -11, true},  {10, 6, false}, {-10, -6, false}, {12, 0, false},
      {0, 12, false}, {-12, 0, false}, {8, 8, true},   {9, 8, false},
  };
  struct Point {
    TSegModel kind;
    TSegPin id;
    int x, y;
  };
  const Point points[] = {{tmSeg8, tpDP1, 175, 239}, {tmSeg18, tpDP2, 28, 40}};
  for (const Point& point : points) {
    const TSeg seg = BuiltInTable(point.kind);
    for (const Offset& offset : offsets) {
      const int x = point.x + offset.dx, y = point.y + offset.dy;
      EXPECT_EQ(PointInSegment(x, y, seg.SegmentTable[point.id]), offset.inside)
          << "segment " << point.id << " offset " << offset.dx << "," << offset.dy;
      // A miss must give -1, which also shows that no other segment of the kind reaches this close
      // to the point.
      EXPECT_EQ(FindSegmentAt(seg, x, y), offset.inside ? point.id : -1);
    }
  }
}

TEST(HitTest, EveryLabelPositionLiesInItsOwnShape) {
  for (TSegModel kind : kAllSegModels) {
    const TSeg seg = BuiltInTable(kind);
    for (int i = 0; i < kSegmentCount; ++i) {
      const TSegStroke& stroke = seg.SegmentTable[i];
      // FindSegmentAt looks only at the current kind, so a record of another kind could not be
      // found at its own label.
      if (!BelongsTo(stroke, kind)) continue;
      EXPECT_EQ(FindSegmentAt(seg, stroke.Txt.Pos.X, stroke.Txt.Pos.Y), i)
          << stroke.Txt.Text << " in kind " << kind;
    }
  }
}

TEST(HitTest, ShapesOfOneKindDoNotOverlap) {
  for (TSegModel kind : kAllSegModels) {
    const TSeg seg = BuiltInTable(kind);
    int covered = 0;
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        // Every shape is asked in turn, because FindSegmentAt returns a single index and would
        // hide a second hit. Borders count as inside, so two shapes sharing one edge pixel already
        // fail.
        int containing = 0;
        ForEachSegmentOf(seg.SegmentTable, kind, [&](const TSegStroke& stroke) {
          if (PointInSegment(x, y, stroke)) ++containing;
        });
        ASSERT_LE(containing, 1) << "(" << x << "," << y << ") in kind " << kind;
        covered += containing;
      }
    }
    // Empty shapes would satisfy the limit of one everywhere, hence this lower bound.
    EXPECT_GT(covered, 1000) << "kind " << kind;  // the shapes are really there
  }
}

TEST(HitTest, EveryPointThatHitsASegmentLiesInItsBox) {
  for (TSegModel kind : kAllSegModels) {
    const TSeg seg = BuiltInTable(kind);
    for (int y = 0; y < kPictureHeight; ++y) {
      for (int x = 0; x < kPictureWidth; ++x) {
        const int hit = FindSegmentAt(seg, x, y);
        if (hit < 0) continue;
        const PixelBox box = SegmentBox(seg.SegmentTable[hit]);
        // The box is half open: left + width and top + height are the first column and row outside
        // it.
        ASSERT_TRUE(x >= box.left && x < box.left + box.width && y >= box.top &&
                    y < box.top + box.height)
            << "(" << x << "," << y << ") of record " << hit << " in kind " << kind;
      }
    }
  }
  // No wider than the shapes: B's corner points, DP1's box; a circle in a flat box is hit
  // above and below it.
  const auto edges = [](const PixelBox& box) {
    // Puts the four fields in a vector, in the order left, top, width, height, so that one
    // EXPECT_EQ compares and prints them all.
    return std::vector<int32_t>{box.left, box.top, box.width, box.height};
  };
  const TSeg eight = BuiltInTable(tmSeg8);
  // B spans columns 146 to 182 and rows 43 to 136, both ends included: 182 - 146 + 1 = 37 and 136
  // - 43 + 1 = 94.
  EXPECT_EQ(edges(SegmentBox(eight.SegmentTable[tpB])), (std::vector<int32_t>{146, 43, 37, 94}));
  EXPECT_EQ(edges(SegmentBox(eight.SegmentTable[tpDP1])), (std::vector<int32_t>{164, 228, 24, 24}));
  // The width gives radius 20 / 2 = 10 about the centre (10,12), so the circle covers rows 2 to
  // 22, 21 of them, although the given box only spans rows 10 to 14.
  EXPECT_EQ(edges(SegmentBox(Ellipse({0, 10}, {20, 14}))), (std::vector<int32_t>{0, 2, 21, 21}));
}

TEST(HitTest, OnlyTheCurrentKindIsHit) {
  struct Case {
    TSegModel kind;
    int x, y;
    int expected;
  };
  // The same point is tried under several kinds: (140,40) lies in A with seven segments but in A2
  // with sixteen, and (28,40) hits DP2 only with eighteen.
  const Case cases[] = {
      {tmSeg7, 140, 40, tpA},    {tmSeg16, 140, 40, tpA2},
      {tmSeg16, 90, 40, tpA1},   {tmSeg7, 120, 140, tpG},
      {tmSeg15, 120, 140, tpG2}, {tmSeg7, 175, 239, -1},
      {tmSeg8, 175, 239, tpDP1}, {tmSeg16, 175, 239, -1},
      {tmSeg17, 28, 40, -1},     {tmSeg18, 28, 40, tpDP2},
      {tmSeg18, 5, 270, -1},     {tmSeg7, 105, 81, -1},
      {tmSeg15, 105, 81, tpJ},   {static_cast<TSegModel>(0), 100, 40, -1},
  };
  for (const Case& c : cases) {
    const TSeg seg = BuiltInTable(c.kind);
    EXPECT_EQ(FindSegmentAt(seg, c.x, c.y), c.expected)
        << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
}

TEST(HitTest, LowestIndexWinsWhereShapesOverlap) {
  TSeg seg = BuiltInTable(tmSeg8);
  seg.SegmentTable[tpB].Pts = seg.SegmentTable[tpC].Pts;  // B now lies exactly on C
  // C's label position lies inside C, and now inside B as well. B has index 3 and C index 4, so B
  // is found first.
  const TPoint inside_c = seg.SegmentTable[tpC].Txt.Pos;
  EXPECT_EQ(FindSegmentAt(seg, inside_c.X, inside_c.Y), tpB);
  // With no kind in Models the record is passed over, even though its points still cover the spot.
  seg.SegmentTable[tpB].Models = 0;  // out of the kind: C is found again
  EXPECT_EQ(FindSegmentAt(seg, inside_c.X, inside_c.Y), tpC);
}

TEST(HitTest, FarAwayCoordinatesNeitherWrapNorCrash) {
  // The whole 32-bit plane, clockwise on screen: 32-bit differences would wrap here.
  const TSegStroke plane = Polygon({{INT32_MIN, INT32_MIN},
                                    {INT32_MAX, INT32_MIN},
                                    {INT32_MAX, INT32_MAX},
                                    {INT32_MIN, INT32_MAX}});
  // Corners, points on the left and lower edges, and points inside; all count, since a border
  // belongs to its polygon.
  const TPoint plane_points[] = {
      {0, 0},         {INT32_MIN, INT32_MIN},         {INT32_MAX, INT32_MAX},
      {INT32_MIN, 0}, {INT32_MAX - 1, INT32_MIN + 1}, {-1, INT32_MAX}};
  for (const TPoint& point : plane_points)
    EXPECT_TRUE(PointInSegment(point.X, point.Y, plane)) << point.X << "," << point.Y;

  // Radius (2^32 - 1) / 2 = 2^31 - 1 about the centre (0,0).
  const TSegStroke circle = Ellipse({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX});
  EXPECT_TRUE(PointInSegment(0, 0, circle));
  EXPECT_TRUE(PointInSegment(INT32_MAX, 0, circle));
  // The distance from (0,0) is 2^31 here, one more than the radius, while INT32_MAX on the line
  // above lies exactly on it.
  EXPECT_FALSE(PointInSegment(INT32_MIN, 0, circle));
  EXPECT_FALSE(PointInSegment(INT32_MAX, INT32_MAX, circle));
  // The squares add up to 2^62 + 2^62 = 2^63, one more than a signed 64-bit integer can hold; a
  // sum that wrapped to a negative number would look like a hit.
  EXPECT_FALSE(PointInSegment(INT32_MIN, INT32_MIN, circle));

  const TSeg seg = BuiltInTable(tmSeg18);
  // Each axis is taken to its limit alone and then both together, against all the shapes of the
  // largest kind.
  for (int32_t far : {INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(FindSegmentAt(seg, far, 100), -1);
    EXPECT_EQ(FindSegmentAt(seg, 100, far), -1);
    EXPECT_EQ(FindSegmentAt(seg, far, far), -1);
  }
}

TEST(HitTest, MalformedRecordsStayWithinTheirPoints) {
  const TSeg seg = BuiltInTable(tmSeg8);
  TSegStroke overlong = seg.SegmentTable[tpB];
  // The count must be cut to the points that exist, or the test would read past the array.
  overlong.PtsCount = 255;  // only six points exist; the shape is those six
  TSegStroke unknown_mode = seg.SegmentTable[tpB];
  unknown_mode.PtsMode = static_cast<TPtsMode>(7);
  // A mix of hits and misses: (165,90) lies in B, (100,40) in A and so outside B. Agreement on
  // both sorts shows that the shape is unchanged.
  const TPoint points[] = {{165, 90}, {161, 81}, {100, 40}, {158, 56}, {190, 90}};
  for (const TPoint& point : points) {
    EXPECT_EQ(PointInSegment(point.X, point.Y, overlong),
              PointInSegment(point.X, point.Y, seg.SegmentTable[tpB]));
    // A mode that is neither polygon nor ellipse contains no point, not even (165,90), which the
    // intact record does contain.
    EXPECT_FALSE(PointInSegment(point.X, point.Y, unknown_mode));
  }
}

}  // namespace
