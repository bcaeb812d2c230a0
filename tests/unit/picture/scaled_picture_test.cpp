// The picture drawn at other screen resolutions, read back pixel by pixel against the scaled
// shapes of the design: fills, outlines of a scaled width, names at the scaled place and size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "../segments/built_in_table.h"
#include "core/layout/design_scale.h"
#include "core/picture/segment_painter.h"
#include "core/segments/hit_test.h"
#include "picture_colours.h"
#include "text_box.h"

namespace {

// Whether the centre of canvas pixel (x, y) lies in the scaled shape of one segment, worked out
// independently of the painter: polygons by the hit test's own edge rule on coordinates
// multiplied so that every centre is a whole number, circles in floating point (at these
// resolutions no centre lies exactly on a rim).
bool CentreInScaledShape(const TSegStroke& stroke, int to, int x, int y) {
  if (stroke.PtsMode == tmEllipse) {
    const double px = (x + 0.5) * 96.0 / to, py = (y + 0.5) * 96.0 / to;
    const double cx = (stroke.Pts[0].X + stroke.Pts[1].X) / 2.0;
    const double cy = (stroke.Pts[0].Y + stroke.Pts[1].Y) / 2.0;
    const double rx = std::abs(stroke.Pts[1].X - stroke.Pts[0].X) / 2.0;
    const double ry = std::abs(stroke.Pts[1].Y - stroke.Pts[0].Y) / 2.0;
    return (px - cx) * (px - cx) / (rx * rx) + (py - cy) * (py - cy) / (ry * ry) <= 1.0;
  }
  // Picture pixel centres sit on whole picture coordinates: the centre of canvas pixel x lies
  // at (x + 1/2) · 96 / to − 1/2, which is ((2x + 1) · 96 − to) / (2 · to).
  TSegStroke scaled = stroke;
  for (int i = 0; i < stroke.PtsCount; ++i)
    scaled.Pts[i] = {stroke.Pts[i].X * 2 * to, stroke.Pts[i].Y * 2 * to};
  return PointInSegment((2 * x + 1) * 96 - to, (2 * y + 1) * 96 - to, scaled);
}

struct ScaledDesign {
  int to;
  int width, height;  // the picture's canvas, 200 × 280 design pixels scaled
  int outline;        // the outline's width in canvas pixels

  explicit ScaledDesign(int pixels_per_inch)
      : to(pixels_per_inch),
        width(MulDiv(SegmentPainter::kDefaultWidth, to, 96)),
        height(MulDiv(SegmentPainter::kDefaultHeight, to, 96)),
        outline(MulDiv(1, to, 96)) {}

  // The first segment of the kind whose scaled shape holds the pixel, or -1.
  int SegmentAt(const TSeg& seg, int x, int y) const {
    int found = -1;
    ForEachSegmentOf(seg.SegmentTable, seg.CurrentSegType, [&](const TSegStroke& stroke) {
      if (found < 0 && CentreInScaledShape(stroke, to, x, y)) found = stroke.Id;
    });
    return found;
  }

  PixelColour Expected(const TSeg& seg, int x, int y) const {
    const int index = SegmentAt(seg, x, y);
    if (index < 0) return kGrey;
    const TSegStroke& stroke = seg.SegmentTable[index];
    for (int step = 1; step <= outline; ++step) {
      if (!CentreInScaledShape(stroke, to, x - step, y) ||
          !CentreInScaledShape(stroke, to, x + step, y) ||
          !CentreInScaledShape(stroke, to, x, y - step) ||
          !CentreInScaledShape(stroke, to, x, y + step))
        return kBlack;
    }
    return stroke.Lit ? kRed : kWhite;
  }
};

class ScaledPicture : public testing::TestWithParam<int> {};

TEST_P(ScaledPicture, EveryPixelIsTheScaledShapeWithItsScaledOutline) {
  const ScaledDesign design(GetParam());
  for (TSegModel kind : kAllSegModels) {
    TSeg seg = BuiltInTable(kind);
    for (int i = 0; i < kSegmentCount; i += 2) seg.SegmentTable[i].Lit = true;
    SegmentPainter painter(design.width, design.height, design.to);
    painter.DrawSegments(seg, false);
    ASSERT_EQ(painter.Width(), design.width);
    ASSERT_EQ(painter.Height(), design.height);
    std::vector<int> fill_pixels(kSegmentCount);
    for (int y = 0; y < design.height; ++y) {
      for (int x = 0; x < design.width; ++x) {
        const PixelColour expected = design.Expected(seg, x, y);
        ASSERT_EQ(painter.PixelAt(x, y), expected)
            << "at " << x << "," << y << ", kind " << kind << ", " << design.to << " dpi";
        if (expected == kRed || expected == kWhite) ++fill_pixels[design.SegmentAt(seg, x, y)];
      }
    }
    // Every shape keeps an inside of its own within its outline.
    ForEachSegmentOf(seg.SegmentTable, kind, [&](const TSegStroke& stroke) {
      EXPECT_GT(fill_pixels[stroke.Id], 40) << stroke.Txt.Text << ", " << design.to << " dpi";
    });
  }
}

TEST_P(ScaledPicture, NamesAreWrittenInsideTheirShapes) {
  const ScaledDesign design(GetParam());
  TSeg seg = BuiltInTable(tmSeg18);
  seg.SegmentTable[tpB].Lit = true;
  SegmentPainter without_names(design.width, design.height, design.to);
  SegmentPainter with_names(design.width, design.height, design.to);
  without_names.DrawSegments(seg, false);
  seg.ShowLabels = true;
  with_names.DrawSegments(seg, false);
  std::vector<int> name_pixels(kSegmentCount);
  for (int y = 0; y < design.height; ++y) {
    for (int x = 0; x < design.width; ++x) {
      if (without_names.PixelAt(x, y) == with_names.PixelAt(x, y)) continue;
      const int index = design.SegmentAt(seg, x, y);
      ASSERT_GE(index, 0) << "name on the ground at " << x << "," << y << ", " << design.to
                          << " dpi";
      ASSERT_EQ(without_names.PixelAt(x, y), seg.SegmentTable[index].Lit ? kRed : kWhite)
          << "name over an outline at " << x << "," << y << ", " << design.to << " dpi";
      ++name_pixels[index];
    }
  }
  for (int index : {int{tpA1}, int{tpB}, int{tpG1}, int{tpK}, int{tpDP1}, int{tpDP2}})
    EXPECT_GT(name_pixels[index], 3)
        << seg.SegmentTable[index].Txt.Text << ", " << design.to << " dpi";
}

TEST_P(ScaledPicture, NamesAreWrittenAtTheScaledPlaceAndFontSize) {
  // Moved onto the ground above the segments, a name shows the box it is written on: at the
  // scaled place, and as large as Pango lays the text out at this resolution, at 6 points for
  // the decimal points' names and 9 for the others.
  const ScaledDesign design(GetParam());
  const int above_the_segments = MulDiv(28, design.to, 96);
  struct Case {
    const char* name;
    int points;
  };
  for (const Case& c : {Case{"B", 9}, Case{"G1", 9}, Case{"DP1", 6}, Case{"DP2", 6}}) {
    TSeg seg = BuiltInTable(tmSeg18);
    seg.SegmentTable[tpB].Txt = {c.name, {4, 6}};  // B is dark: a white box
    seg.ShowLabels = true;
    SegmentPainter painter(design.width, design.height, design.to);
    painter.DrawSegments(seg, false);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < above_the_segments; ++y) {
      for (int x = 0; x < design.width; ++x) {
        if (!(painter.PixelAt(x, y) == kWhite)) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    const PangoRectangle expected = TextBox(kNameFace, c.points, c.name, design.to);
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(design.to) + " dpi");
    EXPECT_EQ(left, MulDiv(4, design.to, 96) + expected.x);
    EXPECT_EQ(top, MulDiv(6, design.to, 96) + expected.y);
    EXPECT_EQ(right - left + 1, expected.width);
    EXPECT_EQ(bottom - top + 1, expected.height);
  }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ScaledPicture, testing::Values(120, 144, 192),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "dpi";
                         });

// Whether the centre of canvas pixel (x, y) lies in a scaled polygon by the painter's rule:
// inside by the alternate rule, or exactly on an edge. Worked out by ray casting on
// coordinates multiplied so that every centre is a whole number.
bool CentreInScaledPolygon(const TSegStroke& stroke, int to, int x, int y) {
  const int64_t px = int64_t{2 * x + 1} * 96 - to, py = int64_t{2 * y + 1} * 96 - to;
  bool inside = false;
  for (int i = 0; i < stroke.PtsCount; ++i) {
    const TPoint& from = stroke.Pts[i];
    const TPoint& to_point = stroke.Pts[(i + 1) % stroke.PtsCount];
    const int64_t ax = int64_t{from.X} * 2 * to, ay = int64_t{from.Y} * 2 * to;
    const int64_t bx = int64_t{to_point.X} * 2 * to, by = int64_t{to_point.Y} * 2 * to;
    const int64_t cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    if (cross == 0 && px >= std::min(ax, bx) && px <= std::max(ax, bx) && py >= std::min(ay, by) &&
        py <= std::max(ay, by))
      return true;
    if ((ay > py) != (by > py)) {
      // The edge crosses the centre's row right of the centre: px < ax + (py − ay)(bx − ax)/(by −
      // ay).
      const int64_t centre_side = (px - ax) * (by - ay);
      const int64_t edge_side = (py - ay) * (bx - ax);
      const bool right_of_centre = by > ay ? edge_side > centre_side : centre_side > edge_side;
      if (right_of_centre) inside = !inside;
    }
  }
  return inside;
}

// The built-in shapes meet every row in one stretch; a shape that does not (a row crossing both
// arms of a V) is drawn just as exactly, also where it reaches past the picture.
TEST(ScaledPictureOfAnyShape, RowsInSeveralPiecesKeepTheExactShapeAndOutline) {
  for (int shift : {0, -60}) {
    TSegStroke notched;
    notched.Lit = true;
    notched.PtsCount = 6;
    notched.Pts = {{{20, 20}, {60, 20}, {100, 200}, {140, 20}, {180, 20}, {100, 260}}};
    for (int i = 0; i < notched.PtsCount; ++i) notched.Pts[i].Y += shift;
    for (int pixels_per_inch : {96, 120, 144, 192}) {
      const ScaledDesign design(pixels_per_inch);
      SegmentPainter painter(design.width, design.height, design.to);
      painter.DrawSegments(BuiltInTable(static_cast<TSegModel>(0)), false);  // all ground
      painter.DrawSegment(notched, false, false);
      const auto in_shape = [&](int x, int y) {
        return CentreInScaledPolygon(notched, design.to, x, y);
      };
      int rows_in_two_pieces = 0;
      for (int y = 0; y < design.height; ++y) {
        int pieces = 0;
        for (int x = 0; x < design.width; ++x) {
          if (in_shape(x, y) && !in_shape(x - 1, y)) ++pieces;
          PixelColour expected = in_shape(x, y) ? kRed : kGrey;
          for (int step = 1; step <= design.outline && expected == kRed; ++step) {
            if (!in_shape(x - step, y) || !in_shape(x + step, y) || !in_shape(x, y - step) ||
                !in_shape(x, y + step))
              expected = kBlack;
          }
          ASSERT_EQ(painter.PixelAt(x, y), expected)
              << "at " << x << "," << y << ", shifted " << shift << ", " << design.to << " dpi";
        }
        if (pieces > 1) ++rows_in_two_pieces;
      }
      EXPECT_GT(rows_in_two_pieces, 50) << design.to << " dpi";
    }
  }
}

}  // namespace
