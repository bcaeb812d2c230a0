// Which segment of the picture lies under a pointer position.
#pragma once

#include <cstdint>

#include "core/segments/segment_table.h"

// True when (X, Y) lies inside or on the border of the segment's shape. Polygons are convex
// and clockwise on screen, so a point is inside when it is on the inner side of every edge;
// circles use the rounded distance from the centre, so the rim pixels a user sees count.
bool PointInSegment(int32_t X, int32_t Y, const TSegStroke& stroke);

// Index of the first record of `seg.CurrentSegType` whose shape contains (X, Y), or -1.
// The lowest index wins so that clicking and the pointer shape agree even if shapes overlap.
int FindSegmentAt(const TSeg& seg, int32_t X, int32_t Y);

// A rectangle of picture pixels.
struct PixelBox {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// The smallest box holding every pixel of the segment's shape, so every point that hits the
// segment.
PixelBox SegmentBox(const TSegStroke& stroke);
