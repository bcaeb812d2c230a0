// The painted picture, read back pixel by pixel: ground, fills, outlines, names, hidden text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "built_in_table.h"
#include "core/hidden_text.h"
#include "core/hit_test.h"
#include "core/segment_painter.h"
#include "picture_colours.h"

namespace {

// Every other record lit, so that both colour sets show in one picture.
void LightEvenIndexes(TSeg& seg) {
  // Only even indexes are touched, whatever kind their records belong to; odd ones keep what the
  // table gave them. In eight segments A (0) and C (4) are then lit while B (3) stays as it was.
  for (int i = 0; i < kSegmentCount; i += 2) seg.SegmentTable[i].Lit = true;
}

// Tests one record's shape directly, without asking whether it belongs to the current kind. The
// index must be a valid record number, but x and y may lie outside the picture, as the neighbours
// of edge pixels do.
bool InShape(const TSeg& seg, int index, int x, int y) {
  return PointInSegment(x, y, seg.SegmentTable[index]);
}

// The smallest box round the points added so far, with all four edges inclusive. It starts inside
// out, so the first Add sets every edge at once.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  // An empty box must be caught before subtracting, since INT_MIN - INT_MAX would overflow. With
  // inclusive edges a single column, left = right = 5, is 1 wide.
  int Width() const { return right >= left ? right - left + 1 : 0; }
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

// The pixels in which two pictures differ.
Box Difference(const SegmentPainter& first, const SegmentPainter& second) {
  Box box;
  // The first picture sets the range scanned, so both must have the same size. Equal pictures
  // leave the box empty, with top above every row and bottom below it.
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x)
      if (!(first.PixelAt(x, y) == second.PixelAt(x, y))) box.Add(x, y);
  return box;
}

// How far the run of `colour` reaches along the top row from the left edge.
int RunOnTopRow(const SegmentPainter& painter, PixelColour colour) {
  // Counting stops at the first pixel of another colour, so ink on row 0 would cut the run short,
  // and a different pixel at (0,0) gives 0.
  int x = 0;
  while (x < painter.Width() && painter.PixelAt(x, 0) == colour) ++x;
  return x;
}

TEST(SegmentPainter, NewPictureIsBlackAndOfTheAskedSize) {
  const SegmentPainter painter;
  ASSERT_EQ(painter.Width(), 200);
  ASSERT_EQ(painter.Height(), 280);
  // The cairo surface is asked as well, so that the painter's own idea of its size cannot drift
  // from the memory it draws in.
  EXPECT_EQ(cairo_image_surface_get_width(painter.Surface()), 200);
  EXPECT_EQ(cairo_image_surface_get_height(painter.Surface()), 280);
  // ASSERT ends the test at the first wrong pixel; EXPECT could report up to 200 * 280 = 56000
  // failures.
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) ASSERT_EQ(painter.PixelAt(x, y), kBlack);
}

TEST(SegmentPainter, ShapesCoverExactlyTheHitAreaWithAOnePixelOutline) {
  for (TSegModel kind : kAllSegModels) {
    TSeg seg = BuiltInTable(kind);
    LightEvenIndexes(seg);
    // A new painter for each kind keeps shapes of the previous kind from showing through.
    SegmentPainter painter;
    painter.DrawSegments(seg, false);
    for (int y = 0; y < painter.Height(); ++y) {
      for (int x = 0; x < painter.Width(); ++x) {
        const PixelColour pixel = painter.PixelAt(x, y);
        // The expected colour comes from hit testing, so drawing and clicking are held to the same
        // pixels: a change to one of them has to be matched in the other.
        const int index = FindSegmentAt(seg, x, y);
        if (index < 0) {
          // Grey shows that the ground was painted, because a new picture is black. The continue
          // is needed too, as index -1 must not reach the table below.
          ASSERT_EQ(pixel, kGrey) << "ground at " << x << "," << y << " kind " << kind;
          continue;
        }
        // The outline is the shape's own pixels that touch a pixel outside it.
        const bool border = !InShape(seg, index, x - 1, y) || !InShape(seg, index, x + 1, y) ||
                            !InShape(seg, index, x, y - 1) || !InShape(seg, index, x, y + 1);
        const PixelColour fill = seg.SegmentTable[index].Lit ? kRed : kWhite;
        // The outline wins over the fill, so a pixel on the rim is black whether its segment is
        // lit or dark.
        ASSERT_EQ(pixel, border ? kBlack : fill)
            << seg.SegmentTable[index].Txt.Text << " at " << x << "," << y << " kind " << kind;
      }
    }
  }
}

// Fixed coordinates and colours, independent of FindSegmentAt: a mistake shared by drawing and hit
// testing would pass the test above but not this one. DP1 shows the rim: centre x = 175, black at
// 164 and 186, grey one pixel further out at 163 and 187. Kind 0 owns no segments, so even the
// middle of A is ground.
TEST(SegmentPainter, ChosenPixels) {
  struct Case {
    TSegModel kind;
    int x, y;
    PixelColour expected;
  };
  // Even indexes lit: A (0), A2 (2), C (4), D1 (6), E (8), G (10), G2 (12), J (14), L (16),
  // N (18), DP2 (20).
  const Case cases[] = {
      {tmSeg7, 100, 40, kRed},       {tmSeg7, 69, 29, kBlack},     {tmSeg7, 100, 28, kGrey},
      {tmSeg7, 165, 90, kWhite},     {tmSeg7, 146, 126, kBlack},   {tmSeg7, 5, 5, kGrey},
      {tmSeg8, 175, 239, kWhite},    {tmSeg8, 164, 239, kBlack},   {tmSeg8, 163, 239, kGrey},
      {tmSeg8, 186, 239, kBlack},    {tmSeg8, 187, 239, kGrey},    {tmSeg8, 175, 228, kBlack},
      {tmSeg16, 90, 40, kWhite},     {tmSeg16, 140, 40, kRed},     {tmSeg16, 175, 239, kGrey},
      {tmSeg18, 28, 40, kRed},       {tmSeg18, 17, 40, kBlack},    {tmSeg18, 16, 40, kGrey},
      {tmSeg15, 120, 140, kRed},     {tmSeg15, 70, 140, kWhite},   {tmSeg15, 105, 81, kRed},
      {static_cast<TSegModel>(0), 100, 40, kGrey},
  };
  for (const Case& c : cases) {
    TSeg seg = BuiltInTable(c.kind);
    LightEvenIndexes(seg);
    SegmentPainter painter;
    painter.DrawSegments(seg, false);
    EXPECT_EQ(painter.PixelAt(c.x, c.y), c.expected) << "kind " << c.kind << " at " << c.x << ","
                                                      << c.y;
  }
}

TEST(SegmentPainter, NamesAreWrittenInsideTheirShapesInTheNameColour) {
  for (TSegModel kind : kAllSegModels) {
    TSeg seg = BuiltInTable(kind);
    LightEvenIndexes(seg);
    // Both pictures come from the same table and differ only in ShowLabels, so every pixel that
    // changes is ink of a name.
    SegmentPainter without_names, with_names;
    without_names.DrawSegments(seg, false);
    seg.ShowLabels = true;
    with_names.DrawSegments(seg, false);

    // Ink is counted per record index, which lets the check at the end tell which name is missing.
    int name_pixels[kSegmentCount] = {};
    for (int y = 0; y < with_names.Height(); ++y) {
      for (int x = 0; x < with_names.Width(); ++x) {
        const PixelColour before = without_names.PixelAt(x, y);
        const PixelColour after = with_names.PixelAt(x, y);
        if (before == after) continue;
        // A name never touches an outline or the ground, and is drawn without blending.
        const int index = FindSegmentAt(seg, x, y);
        // This has to stop the test before the index is used, since ink on the ground would give
        // -1.
        ASSERT_GE(index, 0) << "name pixel on the ground at " << x << "," << y;
        const bool lit = seg.SegmentTable[index].Lit;
        ASSERT_EQ(before, lit ? kRed : kWhite) << "name over an outline at " << x << "," << y;
        // Names contrast with their fill: white on lit red, black on dark white. Any blended edge
        // pixel would have a third colour and fail here.
        ASSERT_EQ(after, lit ? kWhite : kBlack) << "at " << x << "," << y << " kind " << kind;
        ++name_pixels[index];
      }
    }
    // Only records of this kind are asked for ink; the others are not drawn and their counts stay
    // 0.
    ForEachSegmentOf(seg.SegmentTable, kind, [&](const TSegStroke& stroke) {
      EXPECT_GT(name_pixels[stroke.Id], 5) << stroke.Txt.Text << " missing in kind " << kind;
    });
  }
}

TEST(SegmentPainter, OnlyTheExactDecimalPointNamesAreSmall) {
  // The width of a name's ink tells its size: three characters at 6 points are narrower
  // than three at 9 points, whatever monospaced face the machine picks.
  const auto name_width = [](const std::string& name) {
    TSeg seg = BuiltInTable(tmSeg8);
    // Only the text changes while the record stays DP1, so a difference in width shows that the
    // size follows the name and not the segment.
    seg.SegmentTable[tpDP1].Txt.Text = name;
    SegmentPainter without_names, with_names;
    without_names.DrawSegments(seg, false);
    seg.ShowLabels = true;
    with_names.DrawSegments(seg, false);
    Box box;  // DP1's corner, where no other name is written
    // Both pictures hold the same shapes, so within this corner the box collects nothing but ink
    // of the name under test.
    for (int y = 220; y < with_names.Height(); ++y)
      for (int x = 160; x < with_names.Width(); ++x)
        if (!(with_names.PixelAt(x, y) == without_names.PixelAt(x, y))) box.Add(x, y);
    return box.Width();
  };
  const int small = name_width("DP1");
  // Without this check a name that was never drawn, width 0, would pass both comparisons below.
  EXPECT_GT(small, 0);
  EXPECT_LT(small, name_width("DQ1"));
  // Same letters in lower case: the match is case sensitive, and this name gets the larger size.
  EXPECT_LT(small, name_width("dp1"));
  // DP2 is small even when written in DP1's record, again because the text decides.
  EXPECT_EQ(small, name_width("DP2"));
}

TEST(SegmentPainter, NoTextWithoutNamesOrHiddenText) {
  TSeg seg = BuiltInTable(tmSeg18);
  SegmentPainter painter;
  painter.DrawSegments(seg, false);
  for (int y = 0; y < painter.Height(); ++y) {
    for (int x = 0; x < painter.Width(); ++x) {
      const int index = FindSegmentAt(seg, x, y);
      // With all segments dark only white, the black outline and the grey ground remain.
      const PixelColour pixel = painter.PixelAt(x, y);
      // The ground must be grey without exception; black is accepted only inside a shape, where
      // the outline lies.
      ASSERT_TRUE(pixel == (index < 0 ? kGrey : kWhite) || (index >= 0 && pixel == kBlack))
          << x << "," << y;
    }
  }
}

TEST(SegmentPainter, HiddenTextTakesTheLookOfTheLastSegmentDrawn) {
  struct Case {
    TSegModel kind;
    TSegPin last;
  };
  // The last member of each kind in table order: G (10) for seven segments, N (18) for sixteen,
  // DP2 (20) for eighteen.
  const Case cases[] = {{tmSeg7, tpG},   {tmSeg8, tpDP1},  {tmSeg15, tpDP1},
                        {tmSeg16, tpN},  {tmSeg17, tpDP1}, {tmSeg18, tpDP2}};
  for (const Case& c : cases) {
    for (bool last_lit : {false, true}) {
      TSeg seg = BuiltInTable(c.kind);
      // Just this one record is switched between the two runs, so a change in the text's colours
      // can come from nowhere else.
      seg.SegmentTable[c.last].Lit = last_lit;
      SegmentPainter plain, hidden;
      plain.DrawSegments(seg, false);
      hidden.DrawSegments(seg, true);
      const Box changed = Difference(plain, hidden);
      // Written at the top left, on the ground, away from every segment.
      ASSERT_EQ(changed.left, 0) << "kind " << c.kind;
      ASSERT_EQ(changed.top, 0) << "kind " << c.kind;
      // The upper edge of A and the top of DP2, 40 - 11, both lie on row 29, so the text must end
      // above them.
      EXPECT_LT(changed.bottom, 28) << "kind " << c.kind;
      const PixelColour brush = last_lit ? kRed : kWhite;
      const PixelColour text = last_lit ? kWhite : kBlack;
      // The corner pixel belongs to the box filled behind the text, which takes the fill colour of
      // the last segment.
      EXPECT_EQ(hidden.PixelAt(0, 0), brush) << "kind " << c.kind << " lit " << last_lit;
      int text_pixels = 0;
      for (int y = changed.top; y <= changed.bottom; ++y)
        for (int x = changed.left; x <= changed.right; ++x)
          if (hidden.PixelAt(x, y) == text) ++text_pixels;
      EXPECT_GT(text_pixels, 30) << "kind " << c.kind << " lit " << last_lit;
    }
  }
}

TEST(SegmentPainter, HiddenTextKeepsTheNameFaceButNotTheNameSize) {
  // The brush box under the hidden text is as wide as the text, which tells face and size.
  TSeg seg = BuiltInTable(tmSeg7);
  seg.SegmentTable[tpG].Lit = true;  // the last segment: a red box
  // This painter has not written any names, so its hidden text shows the face and size a painter
  // starts with.
  SegmentPainter fresh;
  fresh.DrawSegments(seg, true);
  const int default_face_width = RunOnTopRow(fresh, kRed);

  SegmentPainter painter;
  seg.ShowLabels = true;
  // The order of draws on this one painter matters: names first, then none, to show what the names
  // leave behind. G is the last name written, at 9 points, and the hidden text follows in that
  // size.
  painter.DrawSegments(seg, true);
  const int nine_point_width = RunOnTopRow(painter, kRed);
  seg.ShowLabels = false;
  painter.DrawSegments(seg, true);
  const int after_names_width = RunOnTopRow(painter, kRed);

  TSeg with_point = BuiltInTable(tmSeg8);
  with_point.SegmentTable[tpDP1].Lit = true;
  // DP1 is the last name here, so the hidden text comes out at 6 points; the segment is lit to
  // make its box red, as RunOnTopRow expects.
  with_point.ShowLabels = true;
  SegmentPainter point_painter;
  point_painter.DrawSegments(with_point, true);
  const int six_point_width = RunOnTopRow(point_painter, kRed);

  EXPECT_GT(six_point_width, 0);
  EXPECT_LT(six_point_width, nine_point_width);
  // Names off again: the remembered size is back, the monospaced face stays.
  EXPECT_LT(nine_point_width, after_names_width);
  // A different width from the fresh painter's shows that the face did not return to the first
  // one.
  EXPECT_NE(after_names_width, default_face_width);
  SegmentPainter again;
  seg.ShowLabels = true;
  // Names are drawn without hidden text this time, so the face must come from writing names and
  // not from an earlier hidden text.
  again.DrawSegments(seg, false);
  seg.ShowLabels = false;
  again.DrawSegments(seg, true);
  EXPECT_EQ(RunOnTopRow(again, kRed), after_names_width);
}

TEST(SegmentPainter, HiddenTextIsTwelveCharactersNotStoredInClear) {
  std::string text = "left over";
  GetHiddenText(text);
  EXPECT_EQ(text, "Lit by Tavik");
  // A second call on the filled string must replace it: appending would give 24 characters.
  GetHiddenText(text);
  EXPECT_EQ(text.size(), 12u);
}

TEST(SegmentPainter, ShapesReachingPastThePictureAreClipped) {
  SegmentPainter painter;
  // Turns the black new picture grey, so that the black outline checked below can be told from the
  // ground.
  painter.DrawSegments(BuiltInTable(static_cast<TSegModel>(0)), false);  // all ground
  TSegStroke corner;
  corner.PtsMode = tmPoly;
  corner.PtsCount = 4;
  // A square whose left and upper edges lie outside; only the edges at x = 50 and y = 50 cross the
  // picture.
  corner.Pts = {{{-10, -10}, {50, -10}, {50, 50}, {-10, 50}}};
  painter.DrawSegment(corner, false, false);
  EXPECT_EQ(painter.PixelAt(0, 0), kWhite);  // its outline lies outside the picture here
  EXPECT_EQ(painter.PixelAt(49, 0), kWhite);
  EXPECT_EQ(painter.PixelAt(50, 0), kBlack);
  EXPECT_EQ(painter.PixelAt(0, 50), kBlack);
  EXPECT_EQ(painter.PixelAt(51, 0), kGrey);
  EXPECT_EQ(painter.PixelAt(51, 51), kGrey);

  TSegStroke everything;
  everything.PtsMode = tmPoly;
  everything.PtsCount = 4;
  everything.Lit = true;
  // The outline runs along the limits of 32-bit coordinates, far outside, so only red fill may
  // show. Coordinates that wrapped on their way to cairo would leave other colours.
  everything.Pts = {{{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX},
                     {INT32_MIN, INT32_MAX}}};
  painter.DrawSegment(everything, false, false);
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) ASSERT_EQ(painter.PixelAt(x, y), kRed);

  TSegStroke far_circle;
  far_circle.PtsMode = tmEllipse;
  far_circle.PtsCount = 2;
  // A circle about 1000 across near the lower limit. It must change nothing, so the check relies
  // on the red left by the shape before it.
  far_circle.Pts = {{{INT32_MIN, INT32_MIN}, {INT32_MIN + 1000, INT32_MIN + 1000}}};
  far_circle.Txt = {"\xFF\xFE bad", {300, -50}};  // invalid UTF-8, written off the picture
  painter.DrawSegment(far_circle, true, false);
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) ASSERT_EQ(painter.PixelAt(x, y), kRed);
  // Reading outside gives black, although the whole picture is red here. The last row is 279, so y
  // = 280 is the first one past it.
  EXPECT_EQ(painter.PixelAt(-1, 0), kBlack);
  EXPECT_EQ(painter.PixelAt(0, 280), kBlack);
}

}  // namespace
