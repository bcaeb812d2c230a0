// The picture painter: exact pixel shapes written straight into the image, names through Pango.
#include "core/picture/segment_painter.h"

#include <glib-object.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/glib_ownership.h"
#include "core/base/integer_division.h"
#include "core/picture/cairo_ownership.h"
#include "core/picture/hidden_text.h"
#include "core/picture/shape_rows.h"

namespace {

constexpr PixelColour kBlack{0, 0, 0};
constexpr PixelColour kGrey{128, 128, 128};
constexpr PixelColour kRed{255, 0, 0};
constexpr PixelColour kWhite{255, 255, 255};

// A canvas starts with the desktop's usual face and size; 0 points stands for that size, so
// that restoring a remembered 0 returns to it.
constexpr std::string_view kDefaultFontFace = "Sans";
constexpr int kDefaultFontPoints = 10;
constexpr std::string_view kLabelFontFace = "Monospace";
constexpr int kLabelPoints = 9;
constexpr int kDecimalPointLabelPoints = 6;
// Fixed so that text has the same pixel size on every machine, whatever the screen reports.
constexpr double kPictureDotsPerInch = 96.0;

constexpr uint32_t Packed(PixelColour colour) {
  return 0xFF000000u | uint32_t{colour.red} << 16 | uint32_t{colour.green} << 8 | colour.blue;
}

void SetSource(cairo_t* cairo, PixelColour colour) {
  cairo_set_source_rgb(cairo, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

}  // namespace

struct SegmentPainter::Canvas {
  struct CachedFont {
    std::string face;
    int points = 0;
    FontDescriptionPointer description;
  };

  int width = 0;
  int height = 0;
  // From picture pixels to canvas pixels, and the outline's width on the canvas.
  DesignScale scale;
  SampleGrid grid;
  int outline_width = 1;
  SurfacePointer surface;
  CairoPointer cairo;
  uint32_t* pixels = nullptr;
  int pixel_stride = 0;

  // The pixels a text covers, relative to where it is written, rendered once: writing it again
  // is then setting those pixels to the font colour, exactly what drawing the glyphs does.
  struct TextPixels {
    bool usable = false;  // false: the text must be drawn through Pango each time
    int left = 0, top = 0, width = 0, height = 0;
    // The pixels the text sets, as stretches of rows: in row `row`, columns first to last.
    struct Stretch {
      int row = 0, first = 0, last = 0;
    };
    std::vector<Stretch> stretches;
  };

  // A laid-out text, kept so that the same names written tick after tick are shaped once.
  struct CachedLayout {
    std::string text;
    const CachedFont* font = nullptr;
    LayoutPointer layout;
    PangoRectangle logical{};
    TextPixels pixels;
  };

  FontMapPointer font_map;
  TextContextPointer text_context;
  // Never shrinks, so the layouts' pointers into it stay valid.
  std::vector<std::unique_ptr<CachedFont>> fonts;
  std::vector<CachedLayout> layouts;

  // What the canvas remembers between drawing operations.
  PixelColour brush = kWhite;
  PixelColour font_colour = kBlack;
  int font_points = 0;
  std::string font_face{kDefaultFontFace};

  // Each row of the shape being drawn, as one stretch; or, for a shape with a row in several
  // pieces, the stretch of the row that its pieces lie in, so painting skips the empty corners.
  std::vector<RowSpan> row_spans;
  // Membership of the pixels of a shape with a row in several pieces, within its box and a
  // border of the outline's width around it, so that the outline test can look that far in
  // every direction. Laid out for each such shape; it grows to the largest one drawn, and the
  // built-in shapes, one stretch a row, never need it.
  std::vector<uint8_t> shape_mask;
  int64_t mask_stride = 0;
  std::vector<uint8_t> inner_row;  // which pixels of the row being painted lie inside the outline
  std::string hidden_text;

  Canvas(int canvas_width, int canvas_height, int pixels_per_inch);

  void FillRectangle(int left, int top, int right, int bottom, PixelColour colour);
  void DrawPolygon(const TSegStroke& stroke);
  void DrawEllipse(const TSegStroke& stroke);
  // Makes room for the stretches of a shape's rows.
  void PrepareRows(int64_t rows) {
    if (row_spans.size() < static_cast<size_t>(rows)) row_spans.resize(rows);
  }
  // Lays out and clears the mask for a shape whose canvas pixels lie in the given (clipped) box.
  void PrepareMask(int64_t left, int64_t top, int64_t right, int64_t bottom);
  // The mask row of canvas row y, at the shape's first column, for a shape whose first row is
  // `top`.
  uint8_t* MaskRow(int64_t y, int64_t top) {
    return shape_mask.data() + (y - top + outline_width) * mask_stride + outline_width;
  }
  // Paints a shape whose rows are each one stretch, `row_spans`, from its first row `top`.
  void PaintRowSpans(int64_t top, int64_t bottom);
  // Paints a shape laid out in the mask, whose rows' marked stretches lie within `row_spans`.
  void PaintMaskedShape(int64_t left, int64_t top, int64_t bottom);
  const CachedFont& CurrentFont();
  const CachedLayout& LayoutFor(const std::string& text);
  TextPixels RenderTextPixels(PangoLayout* layout, const PangoRectangle& logical);
  void WriteText(int x, int y, const std::string& text);
};

SegmentPainter::Canvas::Canvas(int canvas_width, int canvas_height, int pixels_per_inch)
    // Cairo refuses images beyond 32767 pixels a side; a refused image would have no pixels.
    : width(std::clamp(canvas_width, 1, 32767)),
      height(std::clamp(canvas_height, 1, 32767)),
      scale{kDesignPixelsPerInch,
            std::clamp(pixels_per_inch, kLowestPixelsPerInch, kHighestPixelsPerInch)},
      grid{scale.from, scale.to},
      // The design's one-pixel outline, as wide as a scaled picture pixel.
      outline_width(std::max(1, scale.Apply(1))) {
  surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo.reset(cairo_create(surface.get()));
  cairo_set_antialias(cairo.get(), CAIRO_ANTIALIAS_NONE);
  pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface.get()));
  pixel_stride = cairo_image_surface_get_stride(surface.get()) / 4;

  // An own font map and context: settings made here cannot leak into, or come from, the
  // windows' text rendering.
  font_map.reset(pango_cairo_font_map_new());
  text_context.reset(pango_font_map_create_context(font_map.get()));
  // Names are written at the scaled size, shaped for the canvas's own pixels.
  pango_cairo_context_set_resolution(text_context.get(),
                                     kPictureDotsPerInch * scale.to / scale.from);
  FontOptionsPointer options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(text_context.get(), options.get());
  pango_cairo_update_context(cairo.get(), text_context.get());
}

void SegmentPainter::Canvas::FillRectangle(int left, int top, int right, int bottom,
                                           PixelColour colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width);
  bottom = std::min(bottom, height);
  if (left >= right || top >= bottom) return;
  cairo_surface_flush(surface.get());
  const uint32_t value = Packed(colour);
  uint32_t* const first_row = pixels + top * pixel_stride + left;
  std::fill_n(first_row, right - left, value);
  // Every further row is a copy of the first: a block copy runs far faster than a pixel loop.
  const size_t row_bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
  for (int y = top + 1; y < bottom; ++y)
    std::memcpy(pixels + y * pixel_stride + left, first_row, row_bytes);
  cairo_surface_mark_dirty(surface.get());
}

void SegmentPainter::Canvas::PrepareMask(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // A shape is clipped to the canvas and the ring of outline width around it, so none is
  // larger than the canvas with two such rings.
  const int64_t columns = right - left + 1, rows = bottom - top + 1;
  mask_stride = columns + 2 * outline_width;
  const size_t mask_bytes = static_cast<size_t>(mask_stride * (rows + 2 * outline_width));
  if (shape_mask.size() < mask_bytes) {
    shape_mask.assign(mask_bytes, 0);
  } else {
    std::memset(shape_mask.data(), 0, mask_bytes);
  }
  PrepareRows(rows);
  if (inner_row.size() < static_cast<size_t>(columns)) inner_row.resize(columns);
}

void SegmentPainter::Canvas::DrawPolygon(const TSegStroke& stroke) {
  const int count = std::min<int>(stroke.PtsCount, kMaxSegmentPoints);
  if (count == 0) return;
  std::array<FinePoint, kMaxSegmentPoints> points{};
  bool small_coordinates = true;
  for (int i = 0; i < count; ++i) {
    points[i] = {grid.Fine(stroke.Pts[i].X), grid.Fine(stroke.Pts[i].Y)};
    constexpr int64_t kSmall = int64_t{1} << 29;
    small_coordinates = small_coordinates && points[i].x > -kSmall && points[i].x < kSmall &&
                        points[i].y > -kSmall && points[i].y < kSmall;
  }
  int64_t fine_left = points[0].x, fine_right = fine_left;
  int64_t fine_top = points[0].y, fine_bottom = fine_top;
  for (int i = 1; i < count; ++i) {
    fine_left = std::min(fine_left, points[i].x);
    fine_right = std::max(fine_right, points[i].x);
    fine_top = std::min(fine_top, points[i].y);
    fine_bottom = std::max(fine_bottom, points[i].y);
  }
  // Only the canvas and the ring of outline width around it matter to what gets painted.
  const int64_t left = std::max<int64_t>(grid.FirstFrom(fine_left), -outline_width);
  const int64_t right = std::min<int64_t>(grid.LastUpTo(fine_right), width - 1 + outline_width);
  const int64_t top = std::max<int64_t>(grid.FirstFrom(fine_top), -outline_width);
  const int64_t bottom = std::min<int64_t>(grid.LastUpTo(fine_bottom), height - 1 + outline_width);
  if (left > right || top > bottom) return;
  RowStretches stretches;
  const auto find_row = [&](int64_t y) {
    // 64-bit products are exact for any shape that fits a picture; far-out data takes the
    // slower 128-bit path rather than overflowing.
    if (small_coordinates) {
      FindPolygonRow<int64_t>(points, count, grid.Centre(y), grid, left, right, stretches);
    } else {
      FindPolygonRow<__int128>(points, count, grid.Centre(y), grid, left, right, stretches);
    }
  };
  PrepareRows(bottom - top + 1);
  bool one_stretch_per_row = true;
  for (int64_t y = top; y <= bottom && one_stretch_per_row; ++y) {
    find_row(y);
    one_stretch_per_row = MergeIntoOne(stretches, row_spans[y - top]);
  }
  if (one_stretch_per_row) {
    PaintRowSpans(top, bottom);
    return;
  }
  // A row in several pieces: the shape goes pixel by pixel through the mask.
  PrepareMask(left, top, right, bottom);
  for (int64_t y = top; y <= bottom; ++y) {
    find_row(y);
    uint8_t* row = MaskRow(y, top);
    RowSpan& span = row_spans[y - top];
    span = RowSpan{};
    for (int i = 0; i < stretches.count; ++i) {
      const RowSpan& stretch = stretches.spans[i];
      std::memset(row + (stretch.first - left), 1, stretch.last - stretch.first + 1);
      if (span.first > span.last) span = stretch;
      span.first = std::min(span.first, stretch.first);
      span.last = std::max(span.last, stretch.last);
    }
  }
  PaintMaskedShape(left, top, bottom);
}

void SegmentPainter::Canvas::DrawEllipse(const TSegStroke& stroke) {
  // The box's corners are pixel corners, so at the design's resolution the ellipse covers the
  // pixels from the first corner up to, not including, the second.
  const int64_t box_left = std::min(stroke.Pts[0].X, stroke.Pts[1].X);
  const int64_t box_right = std::max(stroke.Pts[0].X, stroke.Pts[1].X);
  const int64_t box_top = std::min(stroke.Pts[0].Y, stroke.Pts[1].Y);
  const int64_t box_bottom = std::max(stroke.Pts[0].Y, stroke.Pts[1].Y);
  if (box_right == box_left || box_bottom == box_top) return;
  const int64_t from = scale.from, to = scale.to;
  const int64_t left = std::max<int64_t>(FloorDivide<int64_t>(box_left * to, from), -outline_width);
  const int64_t right = std::min<int64_t>(CeilingDivide<int64_t>(box_right * to, from) - 1,
                                          width - 1 + outline_width);
  const int64_t top = std::max<int64_t>(FloorDivide<int64_t>(box_top * to, from), -outline_width);
  const int64_t bottom = std::min<int64_t>(CeilingDivide<int64_t>(box_bottom * to, from) - 1,
                                           height - 1 + outline_width);
  if (left > right || top > bottom) return;
  // A canvas pixel belongs when its centre, (c + 1/2) · from / to in picture units, lies in the
  // ellipse. Doubled and multiplied by `to`, the test stays in integers: u²h² + v²w² <= w²h².
  const int64_t box_width = (box_right - box_left) * to;
  const int64_t box_height = (box_bottom - box_top) * to;
  const bool exact = box_width < (1 << 15) && box_height < (1 << 15);
  const int64_t width_squared = box_width * box_width;
  const int64_t height_squared = box_height * box_height;
  const auto inside = [&](int64_t x, int64_t v) {
    const int64_t u = (2 * x + 1) * from - (box_left + box_right) * to;
    if (exact)
      return u * u * height_squared + v * v * width_squared <= width_squared * height_squared;
    const long double across = static_cast<long double>(u) / box_width;
    const long double down = static_cast<long double>(v) / box_height;
    return across * across + down * down <= 1.0L;
  };
  const auto row_v = [&](int64_t y) { return (2 * y + 1) * from - (box_top + box_bottom) * to; };
  // An ellipse meets a row in one stretch, which the mask is then not needed for; should
  // rounding ever split one, the shape goes pixel by pixel through the mask.
  PrepareRows(bottom - top + 1);
  bool one_stretch_per_row = true;
  for (int64_t y = top; y <= bottom; ++y) {
    const int64_t v = row_v(y);
    RowSpan& span = row_spans[y - top];
    span = RowSpan{};
    int64_t covered = 0;
    for (int64_t x = left; x <= right; ++x) {
      if (!inside(x, v)) continue;
      if (span.first > span.last) span.first = x;
      span.last = x;
      ++covered;
    }
    if (covered != 0 && covered != span.last - span.first + 1) one_stretch_per_row = false;
  }
  if (one_stretch_per_row) {
    PaintRowSpans(top, bottom);
    return;
  }
  PrepareMask(left, top, right, bottom);
  for (int64_t y = top; y <= bottom; ++y) {
    uint8_t* row = MaskRow(y, top);
    const RowSpan& span = row_spans[y - top];
    const int64_t v = row_v(y);
    for (int64_t x = span.first; x <= span.last; ++x)
      if (inside(x, v)) row[x - left] = 1;
  }
  PaintMaskedShape(left, top, bottom);
}

void SegmentPainter::Canvas::PaintRowSpans(int64_t top, int64_t bottom) {
  const uint32_t fill = Packed(brush);
  const uint32_t outline = Packed(kBlack);
  const auto span_of = [&](int64_t y) {
    return y < top || y > bottom ? RowSpan{} : row_spans[y - top];
  };
  cairo_surface_flush(surface.get());
  for (int64_t y = std::max<int64_t>(top, 0); y <= std::min<int64_t>(bottom, height - 1); ++y) {
    const RowSpan span = row_spans[y - top];
    if (span.first > span.last) continue;
    // The outline is the shape's own pixels that have the outside within its width, straight
    // across or up and down. Inside it lie the pixels that far from the row's ends and within
    // the rows that far above and below.
    RowSpan inner{span.first + outline_width, span.last - outline_width};
    for (int step = 1; step <= outline_width; ++step) {
      for (const RowSpan& other : {span_of(y - step), span_of(y + step)}) {
        inner.first = std::max(inner.first, other.first);
        inner.last = std::min(inner.last, other.last);
      }
    }
    uint32_t* target = pixels + y * pixel_stride;
    const auto paint = [&](int64_t from, int64_t to, uint32_t value) {
      from = std::max<int64_t>(from, 0);
      to = std::min<int64_t>(to, width - 1);
      if (from <= to) std::fill_n(target + from, to - from + 1, value);
    };
    if (inner.first > inner.last) {
      paint(span.first, span.last, outline);
      continue;
    }
    paint(span.first, inner.first - 1, outline);
    paint(inner.first, inner.last, fill);
    paint(inner.last + 1, span.last, outline);
  }
  cairo_surface_mark_dirty(surface.get());
}

void SegmentPainter::Canvas::PaintMaskedShape(int64_t left, int64_t top, int64_t bottom) {
  const uint32_t fill = Packed(brush);
  const uint32_t outline = Packed(kBlack);
  cairo_surface_flush(surface.get());
  for (int64_t y = std::max<int64_t>(top, 0); y <= std::min<int64_t>(bottom, height - 1); ++y) {
    const uint8_t* row = MaskRow(y, top);
    const RowSpan& span = row_spans[y - top];
    const int64_t first = std::max<int64_t>(span.first, 0) - left;
    const int64_t last = std::min<int64_t>(span.last, width - 1) - left;
    if (first > last) continue;
    // The outline is the shape's own pixels that have the outside within its width, straight
    // across or up and down: one pixel at the design's resolution. A pixel is inside the
    // outline when every one of those neighbours belongs to the shape; whole rows are combined
    // at once.
    uint8_t* inner = inner_row.data();
    std::memcpy(inner + first, row + first, last - first + 1);
    for (int step = 1; step <= outline_width; ++step) {
      const int64_t across = int64_t{step} * mask_stride;
      KeepWhereAllSet(inner + first, row + first - step, row + first + step, row + first - across,
                      row + first + across, last - first + 1);
    }
    uint32_t* target = pixels + y * pixel_stride + left;
    const auto paint = [&](int64_t i) {
      if (row[i]) target[i] = inner[i] ? fill : outline;
    };
    // Eight pixels at a time: most of a shape's row is all fill, and what lies around it none.
    constexpr uint64_t kEightSet = 0x0101010101010101u;
    int64_t i = first;
    for (; i + 8 <= last + 1; i += 8) {
      uint64_t in_shape, in_fill;
      std::memcpy(&in_shape, row + i, 8);
      if (in_shape == 0) continue;
      std::memcpy(&in_fill, inner + i, 8);
      if (in_fill == kEightSet) {
        std::fill_n(target + i, 8, fill);
        continue;
      }
      for (int64_t k = i; k < i + 8; ++k) paint(k);
    }
    for (; i <= last; ++i) paint(i);
  }
  cairo_surface_mark_dirty(surface.get());
}

const SegmentPainter::Canvas::CachedFont& SegmentPainter::Canvas::CurrentFont() {
  const int points = font_points > 0 ? font_points : kDefaultFontPoints;
  // A handful of face and size pairs occur, so descriptions are made once and kept.
  for (const auto& font : fonts) {
    if (font->points == points && font->face == font_face) return *font;
  }
  auto font = std::make_unique<CachedFont>(
      CachedFont{font_face, points, FontDescriptionPointer(pango_font_description_new())});
  pango_font_description_set_family(font->description.get(), font->face.c_str());
  pango_font_description_set_size(font->description.get(), points * PANGO_SCALE);
  fonts.push_back(std::move(font));
  return *fonts.back();
}

const SegmentPainter::Canvas::CachedLayout& SegmentPainter::Canvas::LayoutFor(
    const std::string& text) {
  const CachedFont& font = CurrentFont();
  for (const CachedLayout& cached : layouts) {
    if (cached.font == &font && cached.text == text) return cached;
  }
  // Names change only with the language, so a full cache means old names: start afresh.
  constexpr size_t kMostLayouts = 128;
  if (layouts.size() >= kMostLayouts) layouts.clear();
  CachedLayout cached{text, &font, LayoutPointer(pango_layout_new(text_context.get())), {}, {}};
  pango_layout_set_font_description(cached.layout.get(), font.description.get());
  // Names come from translation files; Pango must only ever see valid UTF-8.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    pango_layout_set_text(cached.layout.get(), text.data(), static_cast<int>(text.size()));
  } else {
    const GTextPtr repaired(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    pango_layout_set_text(cached.layout.get(), repaired.get(), -1);
  }
  pango_layout_get_pixel_extents(cached.layout.get(), nullptr, &cached.logical);
  cached.pixels = RenderTextPixels(cached.layout.get(), cached.logical);
  layouts.push_back(std::move(cached));
  return layouts.back();
}

SegmentPainter::Canvas::TextPixels SegmentPainter::Canvas::RenderTextPixels(
    PangoLayout* layout, const PangoRectangle& logical) {
  PangoRectangle ink{};
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  // A margin beyond both boxes; glyphs reaching into it are not trusted to the boxes.
  constexpr int kMargin = 4;
  TextPixels result;
  result.left = std::min(ink.x, logical.x) - kMargin;
  result.top = std::min(ink.y, logical.y) - kMargin;
  result.width = std::max(ink.x + ink.width, logical.x + logical.width) - result.left + kMargin;
  result.height = std::max(ink.y + ink.height, logical.y + logical.height) - result.top + kMargin;
  if (result.width <= 0 || result.height <= 0 || result.width > 4096 || result.height > 4096)
    return result;
  // White on nothing, in the same context, font options and pixel grid as on the canvas.
  SurfacePointer scratch(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, result.width, result.height));
  CairoPointer context(cairo_create(scratch.get()));
  cairo_set_antialias(context.get(), CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_move_to(context.get(), -result.left, -result.top);
  pango_cairo_show_layout(context.get(), layout);
  cairo_surface_flush(scratch.get());
  if (cairo_surface_status(scratch.get()) != CAIRO_STATUS_SUCCESS) return result;
  const auto* data = cairo_image_surface_get_data(scratch.get());
  const int stride = cairo_image_surface_get_stride(scratch.get());
  for (int y = 0; y < result.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < result.width; ++x) {
      if (row[x] == 0) continue;
      // Only solid pixels of the one colour can be replayed; anything else (smoothed edges,
      // coloured glyphs, glyphs reaching the margin) is drawn through Pango every time.
      const bool in_margin = x == 0 || y == 0 || x == result.width - 1 || y == result.height - 1;
      if (row[x] != 0xFFFFFFFFu || in_margin) return result;
      auto& stretches = result.stretches;
      if (!stretches.empty() && stretches.back().row == y && stretches.back().last == x - 1) {
        stretches.back().last = x;
      } else {
        stretches.push_back({y, x, x});
      }
    }
  }
  result.usable = true;
  return result;
}

void SegmentPainter::Canvas::WriteText(int x, int y, const std::string& text) {
  if (text.empty()) return;
  const CachedLayout& cached = LayoutFor(text);
  const int canvas_x = scale.Apply(x), canvas_y = scale.Apply(y);
  // Text is written opaque, on a box of the brush colour, as a canvas with a solid brush does.
  const PangoRectangle& box = cached.logical;
  const int64_t box_left = int64_t{canvas_x} + box.x, box_top = int64_t{canvas_y} + box.y;
  FillRectangle(static_cast<int>(std::clamp<int64_t>(box_left, -1, width)),
                static_cast<int>(std::clamp<int64_t>(box_top, -1, height)),
                static_cast<int>(std::clamp<int64_t>(box_left + box.width, -1, width)),
                static_cast<int>(std::clamp<int64_t>(box_top + box.height, -1, height)), brush);
  const TextPixels& text_pixels = cached.pixels;
  if (text_pixels.usable) {
    const uint32_t value = Packed(font_colour);
    cairo_surface_flush(surface.get());
    const int64_t x_at = int64_t{canvas_x} + text_pixels.left;
    for (const TextPixels::Stretch& stretch : text_pixels.stretches) {
      const int64_t y = int64_t{canvas_y} + text_pixels.top + stretch.row;
      if (y < 0 || y >= height) continue;
      const int64_t first = std::max<int64_t>(x_at + stretch.first, 0);
      const int64_t last = std::min<int64_t>(x_at + stretch.last, width - 1);
      if (first <= last) std::fill_n(pixels + y * pixel_stride + first, last - first + 1, value);
    }
    cairo_surface_mark_dirty(surface.get());
    return;
  }
  cairo_t* context = cairo.get();
  SetSource(context, font_colour);
  cairo_move_to(context, canvas_x, canvas_y);
  pango_cairo_show_layout(context, cached.layout.get());
}

// What the last full repaint was made from: everything a repaint's pixels depend on, so that
// equal inputs over an untouched picture can be recognised as giving the same pixels.
struct SegmentPainter::PaintedPicture {
  struct Segment {
    bool lit = false;
    TPtsMode mode = tmPoly;
    uint8_t point_count = 0;
    std::array<TPoint, kMaxSegmentPoints> points{};
    TPoint text_position;
    std::string text;

    bool Matches(const TSegStroke& stroke) const {
      return lit == stroke.Lit && mode == stroke.PtsMode && point_count == stroke.PtsCount &&
             points == stroke.Pts && text_position == stroke.Txt.Pos && text == stroke.Txt.Text;
    }
    void Take(const TSegStroke& stroke) {
      lit = stroke.Lit;
      mode = stroke.PtsMode;
      point_count = stroke.PtsCount;
      points = stroke.Pts;
      text_position = stroke.Txt.Pos;
      text = stroke.Txt.Text;  // reuses the string's memory
    }
  };

  // False until a repaint, and again once anything else drew on the picture.
  bool valid = false;
  bool show_labels = false;
  bool hidden_text_on = false;
  // The canvas state the repaint started from; the brush is not here as a repaint sets it first.
  PixelColour font_colour;
  int font_points = 0;
  std::string font_face;
  std::vector<Segment> segments;  // in the order they were painted
  size_t segment_count = 0;       // the leading part of `segments` in use
};

namespace {

// One sequence for every painter, so that a new painter's versions never repeat an old one's.
uint64_t NextPictureVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace

SegmentPainter::SegmentPainter(int width, int height, int pixels_per_inch)
    : canvas_(std::make_unique<Canvas>(width, height, pixels_per_inch)),
      painted_(std::make_unique<PaintedPicture>()) {
  canvas_->brush = kBlack;
  canvas_->FillRectangle(0, 0, canvas_->width, canvas_->height, canvas_->brush);
  PictureChanged();
}

SegmentPainter::~SegmentPainter() = default;

void SegmentPainter::PictureChanged() {
  picture_version_ = NextPictureVersion();
  painted_->valid = false;
}

bool SegmentPainter::DrawSegments(const TSeg& seg, bool hidden_text_on) {
  Canvas& canvas = *canvas_;
  PaintedPicture& painted = *painted_;
  canvas.brush = kGrey;
  bool same = painted.valid && painted.show_labels == seg.ShowLabels &&
              painted.hidden_text_on == hidden_text_on &&
              painted.font_colour == canvas.font_colour &&
              painted.font_points == canvas.font_points && painted.font_face == canvas.font_face;
  size_t index = 0;
  if (same) {
    ForEachSegmentOf(seg.SegmentTable, seg.CurrentSegType, [&](const TSegStroke& stroke) {
      same = same && index < painted.segment_count && painted.segments[index].Matches(stroke);
      ++index;
    });
    same = same && index == painted.segment_count;
  }
  // Every segment restores the colours and size it found and the brush stays grey, so the
  // canvas is already as a repaint would leave it.
  if (same) return false;

  PictureChanged();
  painted.show_labels = seg.ShowLabels;
  painted.hidden_text_on = hidden_text_on;
  painted.font_colour = canvas.font_colour;
  painted.font_points = canvas.font_points;
  painted.font_face = canvas.font_face;
  canvas.FillRectangle(0, 0, canvas.width, canvas.height, canvas.brush);
  index = 0;
  ForEachSegmentOf(seg.SegmentTable, seg.CurrentSegType, [&](const TSegStroke& stroke) {
    PaintSegment(stroke, seg.ShowLabels, hidden_text_on);
    if (index == painted.segments.size()) painted.segments.emplace_back();
    painted.segments[index++].Take(stroke);
  });
  painted.segment_count = index;
  painted.valid = true;
  return true;
}

void SegmentPainter::DrawSegment(const TSegStroke& stroke, bool show_labels, bool hidden_text_on) {
  PictureChanged();
  PaintSegment(stroke, show_labels, hidden_text_on);
}

void SegmentPainter::PaintSegment(const TSegStroke& stroke, bool show_labels, bool hidden_text_on) {
  Canvas& canvas = *canvas_;
  const PixelColour remembered_brush = canvas.brush;
  const PixelColour remembered_font_colour = canvas.font_colour;
  const int remembered_font_points = canvas.font_points;

  canvas.brush = stroke.Lit ? kRed : kWhite;
  canvas.font_colour = stroke.Lit ? kWhite : kBlack;
  switch (stroke.PtsMode) {
    case tmPoly: canvas.DrawPolygon(stroke); break;
    case tmEllipse: canvas.DrawEllipse(stroke); break;
  }
  if (show_labels) {
    canvas.font_face = kLabelFontFace;  // deliberately never restored
    const bool decimal_point = stroke.Txt.Text == "DP1" || stroke.Txt.Text == "DP2";
    canvas.font_points = decimal_point ? kDecimalPointLabelPoints : kLabelPoints;
    canvas.WriteText(stroke.Txt.Pos.X, stroke.Txt.Pos.Y, stroke.Txt.Text);
  }
  if (hidden_text_on) {
    GetHiddenText(canvas.hidden_text);
    canvas.WriteText(0, 0, canvas.hidden_text);
  }

  canvas.brush = remembered_brush;
  canvas.font_colour = remembered_font_colour;
  canvas.font_points = remembered_font_points;
}

cairo_surface_t* SegmentPainter::Surface() const {
  cairo_surface_flush(canvas_->surface.get());
  return canvas_->surface.get();
}

uint64_t SegmentPainter::PictureVersion() const { return picture_version_; }

int SegmentPainter::Width() const { return canvas_->width; }
int SegmentPainter::Height() const { return canvas_->height; }

PixelColour SegmentPainter::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= canvas_->width || y >= canvas_->height) return kBlack;
  cairo_surface_flush(canvas_->surface.get());
  const uint32_t value = canvas_->pixels[y * canvas_->pixel_stride + x];
  return PixelColour{static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                     static_cast<uint8_t>(value)};
}
