// The painted picture, read back pixel by pixel: ground, fills, outlines, names, hidden text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "../segments/built_in_table.h"
#include "core/picture/hidden_text.h"
#include "core/picture/segment_painter.h"
#include "core/segments/hit_test.h"
#include "picture_colours.h"
#include "text_box.h"

namespace {

// Every other record lit, so that both colour sets show in one picture.
void LightEvenIndexes(TSeg& seg) {
  for (int i = 0; i < kSegmentCount; i += 2) seg.SegmentTable[i].Lit = true;
}

bool InShape(const TSeg& seg, int index, int x, int y) {
  return PointInSegment(x, y, seg.SegmentTable[index]);
}

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int Width() const { return right >= left ? right - left + 1 : 0; }
  int Height() const { return bottom >= top ? bottom - top + 1 : 0; }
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
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x)
      if (!(first.PixelAt(x, y) == second.PixelAt(x, y))) box.Add(x, y);
  return box;
}

std::vector<PixelColour> PixelsOf(const SegmentPainter& painter) {
  std::vector<PixelColour> pixels;
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) pixels.push_back(painter.PixelAt(x, y));
  return pixels;
}

// The bounding box of the pixels of `colour` on the ground above the topmost segment, where
// only the hidden text (or a name moved there) is written.
Box BoxAboveTheSegments(const SegmentPainter& painter, PixelColour colour) {
  constexpr int kAboveTheSegments = 28;
  Box box;
  for (int y = 0; y < kAboveTheSegments; ++y)
    for (int x = 0; x < painter.Width(); ++x)
      if (painter.PixelAt(x, y) == colour) box.Add(x, y);
  return box;
}

TEST(SegmentPainter, NewPictureIsBlackAndOfTheAskedSize) {
  const SegmentPainter painter;
  ASSERT_EQ(painter.Width(), 200);
  ASSERT_EQ(painter.Height(), 280);
  EXPECT_EQ(cairo_image_surface_get_width(painter.Surface()), 200);
  EXPECT_EQ(cairo_image_surface_get_height(painter.Surface()), 280);
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) ASSERT_EQ(painter.PixelAt(x, y), kBlack);
}

TEST(SegmentPainter, ShapesCoverExactlyTheHitAreaWithAOnePixelOutline) {
  for (TSegModel kind : kAllSegModels) {
    TSeg seg = BuiltInTable(kind);
    LightEvenIndexes(seg);
    SegmentPainter painter;
    painter.DrawSegments(seg, false);
    for (int y = 0; y < painter.Height(); ++y) {
      for (int x = 0; x < painter.Width(); ++x) {
        const PixelColour pixel = painter.PixelAt(x, y);
        const int index = FindSegmentAt(seg, x, y);
        if (index < 0) {
          ASSERT_EQ(pixel, kGrey) << "ground at " << x << "," << y << " kind " << kind;
          continue;
        }
        // The outline is the shape's own pixels that touch a pixel outside it.
        const bool border = !InShape(seg, index, x - 1, y) || !InShape(seg, index, x + 1, y) ||
                            !InShape(seg, index, x, y - 1) || !InShape(seg, index, x, y + 1);
        const PixelColour fill = seg.SegmentTable[index].Lit ? kRed : kWhite;
        ASSERT_EQ(pixel, border ? kBlack : fill)
            << seg.SegmentTable[index].Txt.Text << " at " << x << "," << y << " kind " << kind;
      }
    }
  }
}

TEST(SegmentPainter, ChosenPixels) {
  struct Case {
    TSegModel kind;
    int x, y;
    PixelColour expected;
  };
  // Even indexes lit: A (0), A2 (2), C (4), D1 (6), E (8), G (10), G2 (12), J (14), L (16),
  // N (18), DP2 (20).
  const Case cases[] = {
      {tmSeg7, 100, 40, kRed},    {tmSeg7, 69, 29, kBlack},
      {tmSeg7, 100, 28, kGrey},   {tmSeg7, 165, 90, kWhite},
      {tmSeg7, 146, 126, kBlack}, {tmSeg7, 5, 5, kGrey},
      {tmSeg8, 175, 239, kWhite}, {tmSeg8, 164, 239, kBlack},
      {tmSeg8, 163, 239, kGrey},  {tmSeg8, 186, 239, kBlack},
      {tmSeg8, 187, 239, kGrey},  {tmSeg8, 175, 228, kBlack},
      {tmSeg16, 90, 40, kWhite},  {tmSeg16, 140, 40, kRed},
      {tmSeg16, 175, 239, kGrey}, {tmSeg18, 28, 40, kRed},
      {tmSeg18, 17, 40, kBlack},  {tmSeg18, 16, 40, kGrey},
      {tmSeg15, 120, 140, kRed},  {tmSeg15, 70, 140, kWhite},
      {tmSeg15, 105, 81, kRed},   {static_cast<TSegModel>(0), 100, 40, kGrey},
  };
  for (const Case& c : cases) {
    TSeg seg = BuiltInTable(c.kind);
    LightEvenIndexes(seg);
    SegmentPainter painter;
    painter.DrawSegments(seg, false);
    EXPECT_EQ(painter.PixelAt(c.x, c.y), c.expected)
        << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
}

TEST(SegmentPainter, NamesAreWrittenInsideTheirShapesInTheNameColour) {
  for (TSegModel kind : kAllSegModels) {
    TSeg seg = BuiltInTable(kind);
    LightEvenIndexes(seg);
    SegmentPainter without_names, with_names;
    without_names.DrawSegments(seg, false);
    seg.ShowLabels = true;
    with_names.DrawSegments(seg, false);

    int name_pixels[kSegmentCount] = {};
    for (int y = 0; y < with_names.Height(); ++y) {
      for (int x = 0; x < with_names.Width(); ++x) {
        const PixelColour before = without_names.PixelAt(x, y);
        const PixelColour after = with_names.PixelAt(x, y);
        if (before == after) continue;
        // A name never touches an outline or the ground, and is drawn without blending.
        const int index = FindSegmentAt(seg, x, y);
        ASSERT_GE(index, 0) << "name pixel on the ground at " << x << "," << y;
        const bool lit = seg.SegmentTable[index].Lit;
        ASSERT_EQ(before, lit ? kRed : kWhite) << "name over an outline at " << x << "," << y;
        ASSERT_EQ(after, lit ? kWhite : kBlack) << "at " << x << "," << y << " kind " << kind;
        ++name_pixels[index];
      }
    }
    ForEachSegmentOf(seg.SegmentTable, kind, [&](const TSegStroke& stroke) {
      EXPECT_GT(name_pixels[stroke.Id], 5) << stroke.Txt.Text << " missing in kind " << kind;
    });
  }
}

TEST(SegmentPainter, OnlyTheExactDecimalPointNamesAreSmall) {
  // Moved onto the ground above the segments, a name shows the box it is written on, which is
  // as large as Pango lays the text out in the names' face at the size chosen for it.
  ASSERT_LT(TextBox(kNameFace, 6, "DP1").width, TextBox(kNameFace, 9, "DP1").width);
  struct Case {
    const char* name;
    int points;
  };
  const Case cases[] = {{"DP1", 6}, {"DP2", 6},  {"DQ1", 9},  {"dp1", 9},
                        {"DP", 9},  {"DP12", 9}, {"DP1 ", 9}, {"A", 9}};
  for (const Case& c : cases) {
    TSeg seg = BuiltInTable(tmSeg8);
    seg.SegmentTable[tpDP1].Txt = {c.name, {4, 6}};
    seg.ShowLabels = true;
    SegmentPainter painter;
    painter.DrawSegments(seg, false);
    const Box box = BoxAboveTheSegments(painter, kWhite);  // DP1 is dark: a white box
    const PangoRectangle expected = TextBox(kNameFace, c.points, c.name);
    EXPECT_EQ(box.left, 4 + expected.x) << c.name;
    EXPECT_EQ(box.top, 6 + expected.y) << c.name;
    EXPECT_EQ(box.Width(), expected.width) << c.name << " written at " << c.points << " points";
    EXPECT_EQ(box.Height(), expected.height) << c.name << " written at " << c.points << " points";
  }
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
  const Case cases[] = {{tmSeg7, tpG},  {tmSeg8, tpDP1},  {tmSeg15, tpDP1},
                        {tmSeg16, tpN}, {tmSeg17, tpDP1}, {tmSeg18, tpDP2}};
  for (const Case& c : cases) {
    for (bool last_lit : {false, true}) {
      TSeg seg = BuiltInTable(c.kind);
      seg.SegmentTable[c.last].Lit = last_lit;
      SegmentPainter plain, hidden;
      plain.DrawSegments(seg, false);
      hidden.DrawSegments(seg, true);
      const Box changed = Difference(plain, hidden);
      // Written at the top left, on the ground, away from every segment.
      ASSERT_EQ(changed.left, 0) << "kind " << c.kind;
      ASSERT_EQ(changed.top, 0) << "kind " << c.kind;
      EXPECT_LT(changed.bottom, 28) << "kind " << c.kind;
      const PixelColour brush = last_lit ? kRed : kWhite;
      const PixelColour text = last_lit ? kWhite : kBlack;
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
  // The brush box under the hidden text is as wide as Pango lays the text out, which tells
  // the face and size it was written in.
  std::string hidden;
  GetHiddenText(hidden);
  const auto width_in = [&](const char* face, int points) {
    return TextBox(face, points, hidden).width;
  };
  // The checks below can only tell faces and sizes apart if their widths differ.
  ASSERT_NE(width_in(kNameFace, 10), width_in("Sans", 10));
  ASSERT_LT(width_in(kNameFace, 6), width_in(kNameFace, 9));
  ASSERT_LT(width_in(kNameFace, 9), width_in(kNameFace, 10));

  TSeg seg = BuiltInTable(tmSeg7);
  seg.SegmentTable[tpG].Lit = true;  // the last segment: a red box
  SegmentPainter fresh;
  fresh.DrawSegments(seg, true);
  EXPECT_EQ(BoxAboveTheSegments(fresh, kRed).Width(), width_in("Sans", 10));  // the default

  SegmentPainter painter;
  seg.ShowLabels = true;
  painter.DrawSegments(seg, true);
  EXPECT_EQ(BoxAboveTheSegments(painter, kRed).Width(), width_in(kNameFace, 9));
  // Names off again: the remembered size is back, the monospaced face stays.
  seg.ShowLabels = false;
  painter.DrawSegments(seg, true);
  EXPECT_EQ(BoxAboveTheSegments(painter, kRed).Width(), width_in(kNameFace, 10));

  TSeg with_point = BuiltInTable(tmSeg8);
  with_point.SegmentTable[tpDP1].Lit = true;
  with_point.ShowLabels = true;
  SegmentPainter point_painter;
  point_painter.DrawSegments(with_point, true);
  EXPECT_EQ(BoxAboveTheSegments(point_painter, kRed).Width(), width_in(kNameFace, 6));

  SegmentPainter again;
  seg.ShowLabels = true;
  again.DrawSegments(seg, false);
  seg.ShowLabels = false;
  again.DrawSegments(seg, true);
  EXPECT_EQ(BoxAboveTheSegments(again, kRed).Width(), width_in(kNameFace, 10));
}

TEST(SegmentPainter, AnUnchangedRepaintPaintsNothing) {
  TSeg seg = BuiltInTable(tmSeg18);
  LightEvenIndexes(seg);
  seg.ShowLabels = true;
  SegmentPainter painter, other;
  EXPECT_TRUE(painter.DrawSegments(seg, true));
  // The first repaint starts from the desktop's face and leaves the names' face behind, so the
  // second starts from another canvas state; from then on the inputs are all the same.
  painter.DrawSegments(seg, true);
  const uint64_t version = painter.PictureVersion();
  SegmentPainter reference;
  reference.DrawSegments(seg, true);
  reference.DrawSegments(seg, true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(painter.DrawSegments(seg, true));
    EXPECT_EQ(painter.PictureVersion(), version);
  }
  EXPECT_EQ(Difference(painter, reference).Width(), 0);
  EXPECT_NE(other.PictureVersion(), version);  // no two painters share a version
}

TEST(SegmentPainter, ARepaintAfterAnyChangeGivesThePictureOfTheChangedInputs) {
  // Each change is applied between two repaints of one painter; the second repaint must give
  // what a painter that never skipped gives for the same calls.
  struct Change {
    const char* what;
    void (*apply)(TSeg& seg, bool& hidden_text_on, SegmentPainter& painter);
  };
  const Change changes[] = {
      {"a segment lit",
       [](TSeg& seg, bool&, SegmentPainter&) { seg.SegmentTable[tpB].Lit = true; }},
      {"a segment dark",
       [](TSeg& seg, bool&, SegmentPainter&) { seg.SegmentTable[tpA].Lit = false; }},
      {"another kind", [](TSeg& seg, bool&, SegmentPainter&) { seg.CurrentSegType = tmSeg18; }},
      {"names hidden", [](TSeg& seg, bool&, SegmentPainter&) { seg.ShowLabels = false; }},
      {"hidden text on",
       [](TSeg&, bool& hidden_text_on, SegmentPainter&) { hidden_text_on = true; }},
      {"a name changed",
       [](TSeg& seg, bool&, SegmentPainter&) {
         seg.SegmentTable[tpA].Txt.Text = "DP1";  // also the decimal point's smaller size
       }},
      {"a name moved",
       [](TSeg& seg, bool&, SegmentPainter&) { seg.SegmentTable[tpA].Txt.Pos.X += 7; }},
      {"a point moved",
       [](TSeg& seg, bool&, SegmentPainter&) { seg.SegmentTable[tpB].Pts[1].Y += 5; }},
      {"fewer points",
       [](TSeg& seg, bool&, SegmentPainter&) { seg.SegmentTable[tpB].PtsCount -= 1; }},
      {"a polygon drawn as an ellipse",
       [](TSeg& seg, bool&, SegmentPainter&) { seg.SegmentTable[tpB].PtsMode = tmEllipse; }},
      {"another segment drawn on the picture",
       [](TSeg&, bool&, SegmentPainter& painter) {
         TSegStroke stroke;
         stroke.PtsCount = 4;
         stroke.Pts = {{{10, 10}, {190, 10}, {190, 270}, {10, 270}}};
         painter.DrawSegment(stroke, false, false);
       }},
  };
  for (const Change& change : changes) {
    TSeg seg = BuiltInTable(tmSeg8);
    seg.SegmentTable[tpA].Lit = true;
    seg.ShowLabels = true;
    bool hidden_text_on = false;
    SegmentPainter painter, reference;
    painter.DrawSegments(seg, hidden_text_on);
    painter.DrawSegments(seg, hidden_text_on);
    ASSERT_FALSE(painter.DrawSegments(seg, hidden_text_on)) << change.what;
    reference.DrawSegments(seg, hidden_text_on);

    change.apply(seg, hidden_text_on, painter);
    change.apply(seg, hidden_text_on, reference);
    const std::vector<PixelColour> unpainted = PixelsOf(painter);
    const uint64_t version = painter.PictureVersion();
    EXPECT_TRUE(painter.DrawSegments(seg, hidden_text_on)) << change.what;
    EXPECT_NE(painter.PictureVersion(), version) << change.what;
    reference.DrawSegments(seg, hidden_text_on);
    // The case shows something only when painting over the picture is needed.
    ASSERT_NE(unpainted, PixelsOf(reference)) << change.what;
    EXPECT_EQ(Difference(painter, reference).Width(), 0) << change.what;
  }
}

TEST(SegmentPainter, HiddenTextIsTwelveCharactersNotStoredInClear) {
  std::string text = "left over";
  GetHiddenText(text);
  EXPECT_EQ(text, "Lit by Tavik");
  GetHiddenText(text);
  EXPECT_EQ(text.size(), 12u);
}

TEST(SegmentPainter, ShapesReachingPastThePictureAreClipped) {
  SegmentPainter painter;
  painter.DrawSegments(BuiltInTable(static_cast<TSegModel>(0)), false);  // all ground
  TSegStroke corner;
  corner.PtsMode = tmPoly;
  corner.PtsCount = 4;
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
  everything.Pts = {{{INT32_MIN, INT32_MIN},
                     {INT32_MAX, INT32_MIN},
                     {INT32_MAX, INT32_MAX},
                     {INT32_MIN, INT32_MAX}}};
  painter.DrawSegment(everything, false, false);
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) ASSERT_EQ(painter.PixelAt(x, y), kRed);

  TSegStroke far_circle;
  far_circle.PtsMode = tmEllipse;
  far_circle.PtsCount = 2;
  far_circle.Pts = {{{INT32_MIN, INT32_MIN}, {INT32_MIN + 1000, INT32_MIN + 1000}}};
  far_circle.Txt = {"\xFF\xFE bad", {300, -50}};  // invalid UTF-8, written off the picture
  painter.DrawSegment(far_circle, true, false);
  for (int y = 0; y < painter.Height(); ++y)
    for (int x = 0; x < painter.Width(); ++x) ASSERT_EQ(painter.PixelAt(x, y), kRed);
  EXPECT_EQ(painter.PixelAt(-1, 0), kBlack);
  EXPECT_EQ(painter.PixelAt(0, 280), kBlack);
}

}  // namespace
