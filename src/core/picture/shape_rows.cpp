// The rows of a shape on a canvas of another resolution, in exact integers.
#include "core/picture/shape_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

void KeepWhereAllSet(uint8_t* inner, const uint8_t* left, const uint8_t* right,
                     const uint8_t* above, const uint8_t* below, int64_t count) {
  int64_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t result, a, b, c, d;
    std::memcpy(&result, inner + i, 8);
    std::memcpy(&a, left + i, 8);
    std::memcpy(&b, right + i, 8);
    std::memcpy(&c, above + i, 8);
    std::memcpy(&d, below + i, 8);
    result &= a & b & c & d;
    std::memcpy(inner + i, &result, 8);
  }
  for (; i < count; ++i) inner[i] &= left[i] & right[i] & above[i] & below[i];
}

bool MergeIntoOne(RowStretches& stretches, RowSpan& merged) {
  merged = RowSpan{};
  auto& spans = stretches.spans;
  // A handful of stretches: a plain insertion sort (std::sort trips a false array-bounds
  // warning on so short a range).
  for (int i = 1; i < stretches.count; ++i) {
    for (int j = i; j > 0 && spans[j - 1].first > spans[j].first; --j)
      std::swap(spans[j - 1], spans[j]);
  }
  for (int i = 0; i < stretches.count; ++i) {
    if (i == 0) {
      merged = spans[0];
    } else if (spans[i].first <= merged.last + 1) {
      merged.last = std::max(merged.last, spans[i].last);
    } else {
      return false;
    }
  }
  return true;
}

template <typename Wide>
void FindPolygonRow(const std::array<FinePoint, kMaxSegmentPoints>& points, int count, int64_t y,
                    const SampleGrid& grid, int64_t first_x, int64_t last_x,
                    RowStretches& stretches) {
  std::array<int64_t, kMaxSegmentPoints> crossings{};
  int crossing_count = 0;
  stretches.count = 0;
  const auto mark = [&](int64_t from, int64_t to) {  // inclusive, clipped to the row
    from = std::max(from, first_x);
    to = std::min(to, last_x);
    if (from > to) return;
    stretches.spans[stretches.count++] = RowSpan{from, to};
  };
  const Wide spacing = grid.Spacing();
  for (int i = 0; i < count; ++i) {
    const FinePoint& p = points[i];
    const FinePoint& n = points[i + 1 < count ? i + 1 : 0];
    if (p.y == n.y) {
      if (y == p.y) mark(grid.FirstFrom(std::min(p.x, n.x)), grid.LastUpTo(std::max(p.x, n.x)));
      continue;
    }
    if (y < std::min(p.y, n.y) || y > std::max(p.y, n.y)) continue;
    Wide numerator = static_cast<Wide>(y - p.y) * static_cast<Wide>(n.x - p.x);
    Wide denominator = static_cast<Wide>(n.y - p.y);
    if (denominator < 0) {
      numerator = -numerator;
      denominator = -denominator;
    }
    // The edge crosses the row at p.x + numerator / denominator; counted in canvas pixels from
    // the centre of pixel 0, that is position / step.
    const Wide position = (static_cast<Wide>(p.x) - grid.Offset()) * denominator + numerator;
    const Wide step = spacing * denominator;
    if (position % step == 0) {
      const int64_t on_edge = static_cast<int64_t>(position / step);
      mark(on_edge, on_edge);
    }
    // Half-open in y, so a vertex on this row is crossed once, not twice.
    if ((p.y > y) != (n.y > y)) {
      // A pixel centre lies left of the crossing exactly when its index lies below the ceiling.
      crossings[crossing_count++] = static_cast<int64_t>(CeilingDivide(position, step));
    }
  }
  // At most six crossings: a plain insertion sort (std::sort trips a false array-bounds
  // warning on so short a range).
  for (int i = 1; i < crossing_count; ++i) {
    for (int j = i; j > 0 && crossings[j - 1] > crossings[j]; --j)
      std::swap(crossings[j - 1], crossings[j]);
  }
  for (int i = 0; i + 1 < crossing_count; i += 2) mark(crossings[i], crossings[i + 1] - 1);
}

template void FindPolygonRow<int64_t>(const std::array<FinePoint, kMaxSegmentPoints>&, int, int64_t,
                                      const SampleGrid&, int64_t, int64_t, RowStretches&);
template void FindPolygonRow<__int128>(const std::array<FinePoint, kMaxSegmentPoints>&, int,
                                       int64_t, const SampleGrid&, int64_t, int64_t, RowStretches&);
