// Point-in-shape tests for the segment picture; runs on every pointer motion, so no allocation.
#include "core/segments/hit_test.h"

#include <algorithm>

namespace {

bool PointInConvexPolygon(int64_t x, int64_t y, const TSegStroke& stroke) {
  // A record can claim more points than it has room for; never read past the array.
  const int count = std::min<int>(stroke.PtsCount, kMaxSegmentPoints);
  for (int i = 0; i < count; ++i) {
    const TPoint& p = stroke.Pts[i];
    const TPoint& n = stroke.Pts[i + 1 < count ? i + 1 : 0];
    // Differences of 32-bit coordinates need 33 bits and their products 66, so the products
    // are taken in 128 bits: far-away pointer positions must not wrap round to "inside".
    const int64_t a = n.X - x;
    const int64_t b = n.Y - y;
    const int64_t c = int64_t{n.X} - p.X;
    const int64_t d = int64_t{n.Y} - p.Y;
    const __int128 cross = static_cast<__int128>(a) * d - static_cast<__int128>(c) * b;
    if (cross < 0) return false;
  }
  return true;
}

bool PointInCircle(int64_t x, int64_t y, const TSegStroke& stroke) {
  const TPoint& first = stroke.Pts[0];
  const TPoint& second = stroke.Pts[1];
  const int64_t radius =
      (second.X >= first.X ? int64_t{second.X} - first.X : int64_t{first.X} - second.X) / 2;
  const int64_t centre_x = (int64_t{first.X} + second.X) / 2;
  const int64_t centre_y = (int64_t{first.Y} + second.Y) / 2;
  const int64_t dx = centre_x >= x ? centre_x - x : x - centre_x;
  const int64_t dy = centre_y >= y ? centre_y - y : y - centre_y;
  // Beyond the radius on one axis the rounded distance already exceeds it; rejecting here
  // also keeps the squares below within 64 bits.
  if (dx > radius || dy > radius) return false;
  // round(sqrt(s)) <= r  <=>  sqrt(s) < r + 1/2  <=>  s < r*r + r + 1/4  <=>  s <= r*r + r.
  return dx * dx + dy * dy <= radius * radius + radius;
}

}  // namespace

bool PointInSegment(int32_t X, int32_t Y, const TSegStroke& stroke) {
  switch (stroke.PtsMode) {
    case tmPoly: return PointInConvexPolygon(X, Y, stroke);
    case tmEllipse: return PointInCircle(X, Y, stroke);
  }
  return false;
}

int FindSegmentAt(const TSeg& seg, int32_t X, int32_t Y) {
  for (int i = 0; i < kSegmentCount; ++i) {
    const TSegStroke& stroke = seg.SegmentTable[i];
    if (BelongsTo(stroke, seg.CurrentSegType) && PointInSegment(X, Y, stroke)) return i;
  }
  return -1;
}

PixelBox SegmentBox(const TSegStroke& stroke) {
  const int count =
      std::min<int>(stroke.PtsMode == tmEllipse ? 2 : stroke.PtsCount, kMaxSegmentPoints);
  if (count <= 0) return {};
  int64_t left = stroke.Pts[0].X, right = left, top = stroke.Pts[0].Y, bottom = top;
  const auto take = [&](int64_t x, int64_t y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  for (int i = 1; i < count; ++i) take(stroke.Pts[i].X, stroke.Pts[i].Y);
  if (stroke.PtsMode == tmEllipse) {
    // Points are hit within a circle as wide as the box, which a box of another height does
    // not hold.
    const int64_t radius = (right - left) / 2;
    const int64_t centre_x = (int64_t{stroke.Pts[0].X} + stroke.Pts[1].X) / 2;
    const int64_t centre_y = (int64_t{stroke.Pts[0].Y} + stroke.Pts[1].Y) / 2;
    take(centre_x - radius, centre_y - radius);
    take(centre_x + radius, centre_y + radius);
  }
  const auto clamped = [](int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  };
  return {clamped(left), clamped(top), clamped(right - left + 1), clamped(bottom - top + 1)};
}
