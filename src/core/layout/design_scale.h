// Scaling of a design made for one screen resolution to another: positions and sizes are
// multiplied and divided with rounding, and a pixel of the scaled result is traced back to the
// design pixel it shows.
#pragma once

#include <cstdint>

// The resolution every window and the picture are designed at.
inline constexpr int kDesignPixelsPerInch = 96;
// Resolutions outside this range are taken as its nearest end: below it text is unreadable,
// above it a window no longer fits any screen.
inline constexpr int kLowestPixelsPerInch = 48;
inline constexpr int kHighestPixelsPerInch = 960;

// number * numerator / denominator, rounded to the nearest integer, halves away from zero.
// A zero denominator gives the number unchanged.
int MulDiv(int number, int numerator, int denominator);

// The screen resolution for the toolkit's font resolution setting, which is in 1/1024 dots per
// inch and -1 (or any value below 1) when nothing sets it.
int PixelsPerInchFromSetting(int resolution_1024ths);

// From the design's resolution to a screen's.
struct DesignScale {
  int from = kDesignPixelsPerInch;
  int to = kDesignPixelsPerInch;

  bool IsIdentity() const { return from == to; }
  // A position, distance or size: a font height, a gap, a minimum width.
  int Apply(int design) const { return MulDiv(design, to, from); }
  // A span along one axis, start and length. The length is the difference of the scaled
  // edges, so that spans that touch in the design still touch, and never overlap, whatever the
  // factor.
  void ApplyToSpan(int& start, int& length) const {
    const int end = Apply(start + length);
    start = Apply(start);
    length = end - start;
  }
  // The design position whose pixel contains the centre of scaled pixel `scaled`: the inverse
  // of drawing a design pixel at its scaled place, rounding the same way for either sign.
  int32_t DesignPixelAt(int32_t scaled) const;
};
