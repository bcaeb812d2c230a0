// Draws a sheet: the displays with the window's own painter, the file and the captions with
// Cairo and Pango.
#include "font/output/sheet_picture.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "core/base/ascii_text.h"
#include "core/picture/cairo_ownership.h"
#include "font/font_failure.h"

namespace {

constexpr const char* kTitleFont = "Sans Bold 11";
constexpr const char* kCharacterFont = "Sans Bold 12";
constexpr const char* kWordFont = "Monospace 10";
// From the display's bottom edge to the character's line, and from there to the word's.
constexpr int kCharacterLineOffset = 4;
constexpr int kWordLineOffset = 24;

cairo_status_t AppendToText(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A one-line layout in `font`, `width` pixels wide (0: as wide as its text), its text centred
// and cut short with an ellipsis when it would not fit.
LayoutPointer LineLayout(cairo_t* cairo, const char* font, int width) {
  LayoutPointer layout(pango_cairo_create_layout(cairo));
  const FontDescriptionPointer description(pango_font_description_from_string(font));
  pango_layout_set_font_description(layout.get(), description.get());
  if (width > 0) {
    pango_layout_set_width(layout.get(), width * PANGO_SCALE);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  }
  return layout;
}

// Captions are the program's own text (names, "U+" codes, hex), always UTF-8.
void WriteLine(cairo_t* cairo, PangoLayout* layout, const std::string& text, int left, int top) {
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  cairo_move_to(cairo, left, top);
  pango_cairo_show_layout(cairo, layout);
}

// Draws the whole sheet. With `image_per_cell` each display is painted from a copy of its own,
// so that a vector file keeps one picture per cell rather than one picture repainted.
void DrawOnto(cairo_t* cairo, const std::string& title, const std::vector<SheetCell>& cells,
              const SheetGeometry& geometry, bool image_per_cell) {
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  const LayoutPointer title_layout = LineLayout(cairo, kTitleFont, 0);
  WriteLine(cairo, title_layout.get(), title, kSheetMargin, kSheetMargin);

  const LayoutPointer character_layout =
      LineLayout(cairo, kCharacterFont, kSheetDisplayWidth + kSheetGap);
  const LayoutPointer word_layout = LineLayout(cairo, kWordFont, kSheetDisplayWidth + kSheetGap);
  SegmentPainter painter(kSheetDisplayWidth, kSheetDisplayHeight, kSheetPixelsPerInch);
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const SheetCell& cell = cells[index];
    const TPoint origin = SheetDisplayOrigin(geometry, index);
    painter.DrawSegments(cell.display, false);
    SurfacePointer copy;
    cairo_surface_t* picture = painter.Surface();
    if (image_per_cell) {
      copy.reset(
          cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetDisplayWidth, kSheetDisplayHeight));
      const CairoPointer copying(cairo_create(copy.get()));
      cairo_set_source_surface(copying.get(), picture, 0, 0);
      cairo_paint(copying.get());
      picture = copy.get();
    }
    cairo_set_source_surface(cairo, picture, origin.X, origin.Y);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
    cairo_paint(cairo);

    cairo_set_source_rgb(cairo, 0, 0, 0);
    const int caption_left = origin.X - kSheetGap / 2;
    const int caption_top = origin.Y + kSheetDisplayHeight;
    WriteLine(cairo, character_layout.get(), cell.caption, caption_left,
              caption_top + kCharacterLineOffset);
    WriteLine(cairo, word_layout.get(), cell.word, caption_left, caption_top + kWordLineOffset);
  }
}

// The title's width as it is drawn, in pixels: the sheet is made at least as wide, so that a
// table of one or two characters still shows which wiring it is for.
int TitleWidth(const std::string& title) {
  const SurfacePointer measuring(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
  const CairoPointer cairo(cairo_create(measuring.get()));
  const LayoutPointer layout = LineLayout(cairo.get(), kTitleFont, 0);
  pango_layout_set_text(layout.get(), title.data(), static_cast<int>(title.size()));
  int width = 0;
  pango_layout_get_pixel_size(layout.get(), &width, nullptr);
  return width;
}

[[noreturn]] void CannotDraw(cairo_status_t status) {
  std::string message = "cannot draw the sheet: ";
  message += cairo_status_to_string(status);
  throw FontFailure(message);
}

}  // namespace

std::optional<SheetFormat> SheetFormatOfFile(std::string_view path) {
  const std::string lowered = AsciiLowered(path);
  if (lowered.ends_with(".png")) return SheetFormat::Png;
  if (lowered.ends_with(".svg")) return SheetFormat::Svg;
  return std::nullopt;
}

SheetGeometry SheetGeometryFor(std::size_t cells, int title_width) {
  SheetGeometry geometry;
  geometry.columns = std::clamp<std::size_t>(cells, 1, kSheetColumns);
  geometry.rows = std::max<std::size_t>(1, (cells + geometry.columns - 1) / geometry.columns);
  const int columns = static_cast<int>(geometry.columns);
  const int rows = static_cast<int>(geometry.rows);
  geometry.width = 2 * kSheetMargin +
                   std::max(title_width, columns * kSheetDisplayWidth + (columns - 1) * kSheetGap);
  geometry.height = 2 * kSheetMargin + kSheetTitleHeight +
                    rows * (kSheetDisplayHeight + kSheetCaptionHeight) + (rows - 1) * kSheetGap;
  return geometry;
}

TPoint SheetDisplayOrigin(const SheetGeometry& geometry, std::size_t index) {
  const int column = static_cast<int>(index % geometry.columns);
  const int row = static_cast<int>(index / geometry.columns);
  return {kSheetMargin + column * (kSheetDisplayWidth + kSheetGap),
          kSheetMargin + kSheetTitleHeight +
              row * (kSheetDisplayHeight + kSheetCaptionHeight + kSheetGap)};
}

std::string DrawSheet(const std::string& title, const std::vector<SheetCell>& cells,
                      SheetFormat format) {
  const SheetGeometry geometry = SheetGeometryFor(cells.size(), TitleWidth(title));
  std::string bytes;
  if (format == SheetFormat::Svg) {
    const SurfacePointer surface(
        cairo_svg_surface_create_for_stream(AppendToText, &bytes, geometry.width, geometry.height));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    {
      const CairoPointer cairo(cairo_create(surface.get()));
      DrawOnto(cairo.get(), title, cells, geometry, true);
      if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) CannotDraw(cairo_status(cairo.get()));
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      CannotDraw(cairo_surface_status(surface.get()));
    return bytes;
  }
  const SurfacePointer surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, geometry.width, geometry.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    CannotDraw(cairo_surface_status(surface.get()));
  {
    const CairoPointer cairo(cairo_create(surface.get()));
    DrawOnto(cairo.get(), title, cells, geometry, false);
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) CannotDraw(cairo_status(cairo.get()));
  }
  const cairo_status_t written =
      cairo_surface_write_to_png_stream(surface.get(), AppendToText, &bytes);
  if (written != CAIRO_STATUS_SUCCESS) CannotDraw(written);
  return bytes;
}
