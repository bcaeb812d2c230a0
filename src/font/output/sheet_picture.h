// A sheet: every character of a table drawn as a small display in the window's own picture,
// with the character and its code word beneath, as the bytes of a PNG or SVG file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout/design_scale.h"
#include "core/picture/segment_painter.h"
#include "core/segments/segment_table.h"

struct SheetCell {
  std::string caption;  // the character as a reader names it
  std::string word;     // its code word as the window shows it
  TSeg display;         // the display with the character's segments lit
};

enum class SheetFormat { Png, Svg };

// The format a file name asks for by its extension, ".png" or ".svg" in any case; nothing for
// any other.
std::optional<SheetFormat> SheetFormatOfFile(std::string_view path);

// Where things lie on a sheet, in pixels (the SVG's units alike). The displays are the
// window's picture drawn at half its size: small enough for a whole table on one screen,
// large enough that every segment keeps a fill inside its outline.
inline constexpr int kSheetPixelsPerInch = kDesignPixelsPerInch / 2;
inline constexpr int kSheetDisplayWidth =
    SegmentPainter::kDefaultWidth * kSheetPixelsPerInch / kDesignPixelsPerInch;
inline constexpr int kSheetDisplayHeight =
    SegmentPainter::kDefaultHeight * kSheetPixelsPerInch / kDesignPixelsPerInch;
inline constexpr int kSheetMargin = 16;
inline constexpr int kSheetTitleHeight = 28;
inline constexpr int kSheetCaptionHeight = 44;
inline constexpr int kSheetGap = 12;
inline constexpr std::size_t kSheetColumns = 16;

struct SheetGeometry {
  std::size_t columns = 0;
  std::size_t rows = 0;
  int width = 0;
  int height = 0;
};

// The sheet of `cells` cells, at most kSheetColumns a row, and at least as wide as a title of
// `title_width` pixels between the margins.
SheetGeometry SheetGeometryFor(std::size_t cells, int title_width = 0);

// The top left corner of the display of cell `index`, counted along the rows.
TPoint SheetDisplayOrigin(const SheetGeometry& geometry, std::size_t index);

// The whole file, the title above the cells. A FontFailure when Cairo cannot make it (out of
// memory).
std::string DrawSheet(const std::string& title, const std::vector<SheetCell>& cells,
                      SheetFormat format);
