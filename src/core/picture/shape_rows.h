// The rows of a shape on a canvas of another resolution: which canvas pixels of each row a polygon
// defined in picture pixels covers, worked out in exact integers, and the row arithmetic the
// painter's outline test uses.
#pragma once

#include <array>
#include <cstdint>

#include "core/base/integer_division.h"
#include "core/layout/design_scale.h"
#include "core/segments/segment_table.h"

// The marked stretch of one row of a shape mask; empty while first > last.
struct RowSpan {
  int64_t first = 1;
  int64_t last = 0;
};

// Where the picture's pixels fall on the canvas, in integers. Shapes are defined in picture
// pixels, whose centres sit on integer coordinates; scaled by to / from, a canvas pixel covers
// whatever part of the scaled shape lies under its centre. In the fine grid used here a picture
// coordinate p lies at 2·to·p and the centre of canvas pixel c at 2·from·c + from − to, so every
// test stays exact. At the design's resolution each canvas pixel is one picture pixel.
struct SampleGrid {
  int64_t from = kDesignPixelsPerInch;
  int64_t to = kDesignPixelsPerInch;

  int64_t Fine(int64_t picture) const { return picture * 2 * to; }
  int64_t Spacing() const { return 2 * from; }
  int64_t Offset() const { return from - to; }
  // The first canvas pixel whose centre lies at or after a fine position; the last at or before.
  int64_t FirstFrom(int64_t fine) const {
    return CeilingDivide<int64_t>(fine - Offset(), Spacing());
  }
  int64_t LastUpTo(int64_t fine) const { return FloorDivide<int64_t>(fine - Offset(), Spacing()); }
  int64_t Centre(int64_t canvas) const { return Spacing() * canvas + Offset(); }
};

// inner[i] &= left[i] & right[i] & above[i] & below[i] for i < count, eight bytes at a time:
// the outline test of a shape drawn through its mask runs over every pixel of the shape.
void KeepWhereAllSet(uint8_t* inner, const uint8_t* left, const uint8_t* right,
                     const uint8_t* above, const uint8_t* below, int64_t count);

struct FinePoint {
  int64_t x = 0;
  int64_t y = 0;
};

// The stretches that make up one row of a polygon, each clipped to the row, in no order and
// perhaps overlapping: one per edge (its pixel on the edge, or the whole of a level edge) and one
// per pair of crossings.
struct RowStretches {
  std::array<RowSpan, 2 * kMaxSegmentPoints> spans{};
  int count = 0;
};

// Merges the stretches where they overlap or touch, in place; true when at most one remains,
// which is then `merged` (empty for none).
bool MergeIntoOne(RowStretches& stretches, RowSpan& merged);

// A row of the shape is: the canvas pixels whose centres lie strictly inside by the alternate
// rule, plus those lying exactly on an edge. `y` is the row's fine position; `Wide` must hold
// the product of two fine coordinate differences: the painter uses int64_t, and __int128 where
// the products may not fit that.
template <typename Wide>
void FindPolygonRow(const std::array<FinePoint, kMaxSegmentPoints>& points, int count, int64_t y,
                    const SampleGrid& grid, int64_t first_x, int64_t last_x,
                    RowStretches& stretches);
